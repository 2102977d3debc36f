"""The TovMsg message box read and answered through the UI driver."""
import os
import unittest

import harness
from harness import BIN, Wine

PROBE = os.path.join(BIN, "tovmsg_probe.exe")


class TovMsgBoxTest(unittest.TestCase):
    def setUp(self):
        self.wine = Wine()

    def tearDown(self):
        self.wine.stop_processes()

    def answer(self, process):
        out, _ = process.communicate(timeout=30)
        return int(out.strip())

    def test_quit_question_has_yes_and_no(self):
        process = self.wine.start(PROBE, "14", "Quillet", "0x44", "Do you want to quit Quillet?")
        box = self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True).split("\n")
        self.assertEqual(box[:2], ["Quillet", "Do you want to quit Quillet?"])
        self.wine.ui("press", "Yes", title="Quillet", cls="#32770", visible=True)
        self.assertEqual(self.answer(process), 6)  # IDYES

    def test_numbered_message_uses_its_own_text(self):
        process = self.wine.start(PROBE, "15", "Test Scanner", "16")
        box = self.wine.ui("msgbox", title="Test Scanner", cls="#32770", visible=True).split("\n")
        self.assertEqual(box[0], "Test Scanner")
        self.assertIn("The scanner is not connected.", "\n".join(box[1:]))
        self.wine.screenshot("Test Scanner", "tovmsg_message_15")
        self.wine.ui("press", "OK", title="Test Scanner", cls="#32770", visible=True)
        self.assertEqual(self.answer(process), 1)  # IDOK


if __name__ == "__main__":
    harness.main()

"""The dialog framework and the UI driver on a real dialog program under Wine."""
import os
import shutil
import unittest

import harness
from harness import BIN, UiError, Wine, test_folder, to_windows_path, wait_until

TITLE = "Dialog Sample"


class DialogFrameworkTest(unittest.TestCase):
    def setUp(self):
        self.wine = Wine()
        self.process = self.wine.start(os.path.join(BIN, "dialog_sample.exe"))
        self.wine.ui("wait", title=TITLE, visible=True)

    def tearDown(self):
        self.wine.stop_processes()

    def text(self, control_id):
        return self.wine.ui("text", title=TITLE, id=control_id)

    def test_controls_are_read_and_changed_through_data_transfer(self):
        ui = self.wine.ui
        self.assertEqual(self.text(1001), "Scan")
        self.assertEqual(self.text(1002), "TIFF")
        controls = ui("controls", title=TITLE)
        self.assertIn("1004\tButton\t1\t1\tApply", controls)

        ui("settext", "Batch 7", title=TITLE, id=1001)
        ui("select", "PDF", title=TITLE, id=1002)
        ui("click", title=TITLE, id=1003)
        ui("click", title=TITLE, id=1004)
        self.assertEqual(self.wait_text(1005, "Applied"), "Applied: Batch 7, format 3, duplex 1")
        self.wine.screenshot(TITLE, "dialog_sample")

    def test_message_box_is_read_and_answered(self):
        ui = self.wine.ui
        ui("click", title=TITLE, id=1006)
        self.assertEqual(ui("msgbox", title=TITLE, cls="#32770", visible=True).split("\n"),
                         [TITLE, "Keep these settings?"])
        ui("press", "No", title=TITLE, cls="#32770", visible=True)
        self.assertEqual(self.wait_text(1005, "Answer"), "Answer: No")

        ui("click", title=TITLE, id=1006)
        ui("press", "Yes", title=TITLE, cls="#32770", visible=True)
        self.assertEqual(self.wait_text(1005, "Answer: Yes"), "Answer: Yes")

    def test_modal_dialog_returns_its_data(self):
        ui = self.wine.ui
        ui("click", title=TITLE, id=1007)
        self.assertEqual(ui("text", title="New Name", id=2001), "Scan")
        ui("settext", "Invoices", title="New Name", id=2001)
        ui("press", "OK", title="New Name")
        ui("gone", title="New Name")
        self.assertEqual(self.wait_text(1005, "Renamed"), "Renamed")
        self.assertEqual(self.text(1001), "Invoices")

    def test_closing_ends_the_program_with_its_exit_code(self):
        ui = self.wine.ui
        ui("click", title=TITLE, id=1003)  # duplex on: exit code 3
        ui("press", "Close", title=TITLE)
        self.assertEqual(self.wine.wait_exit(self.process), 3)

    def test_enter_is_kept_from_closing_the_dialog(self):
        self.wine.ui("key", "13", title=TITLE, id=1001)
        self.assertEqual(self.wait_text(1005, "Enter"), "Enter ignored")
        self.assertEqual(self.wine.ui("text", title=TITLE), TITLE)
        self.assertIsNone(self.process.poll())

    def test_folder_browser_opens_at_the_given_folder(self):
        ui = self.wine.ui
        ui("click", title=TITLE, id=1008)
        box = ui("msgbox", cls="#32770", title="Browse for Folder", visible=True)
        self.assertIn("Choose the scan folder", box)
        ui("press", "OK", title="Browse for Folder", cls="#32770")
        self.assertEqual(self.wait_text(1005, "Folder"), "Folder: C:\\windows")

        ui("click", title=TITLE, id=1008)
        ui("press", "Cancel", title="Browse for Folder", cls="#32770", visible=True)
        self.assertEqual(self.wait_text(1005, "Browse cancelled"), "Browse cancelled")

    def test_spy_records_the_commands_a_program_takes(self):
        log = test_folder("spy.log")
        spy = self.wine.start(os.path.join(BIN, "uidriver.exe"), "spy", to_windows_path(log),
                              "--title", TITLE, "--timeout", "15000")
        wait_until(lambda: os.path.exists(log), what="the spy's hook")
        self.wine.ui("command", title=TITLE, id=1004)
        wait_until(lambda: "WM_COMMAND 1004 0" in open(log).read(), what="the command in the spy's log")
        self.assertEqual(self.wait_text(1005, "Applied"), "Applied: Scan, format 2, duplex 0")
        spy.kill()

    def test_waiting_for_a_missing_window_fails_with_a_reason(self):
        with self.assertRaises(UiError) as caught:
            self.wine.ui("wait", title="No Such Window", timeout_ms=300)
        self.assertIn('no window titled "No Such Window" within 300 ms', str(caught.exception))

    def wait_text(self, control_id, start):
        return wait_until(lambda: (lambda t: t if t.startswith(start) else None)(self.text(control_id)),
                          what=f"control {control_id} to start with {start!r}")


class ResourceLibraryTest(unittest.TestCase):
    """Dialogs and strings come from the resource library when it lies beside the program."""

    def test_texts_come_from_the_resource_library(self):
        folder = test_folder("dialog-sample-de")
        os.makedirs(folder)
        shutil.copy(os.path.join(BIN, "dialog_sample.exe"), folder)
        shutil.copy(os.path.join(BIN, "sample-de", "dialog_sample_res.dll"), folder)
        wine = Wine()
        try:
            wine.start(os.path.join(folder, "dialog_sample.exe"))
            wine.ui("wait", title="Dialogbeispiel", visible=True)
            self.assertEqual(wine.ui("text", title="Dialogbeispiel", id=1004), "Anwenden")
            wine.ui("click", title="Dialogbeispiel", id=1006)
            box = wine.ui("msgbox", title="Dialog Sample", cls="#32770", visible=True)
            self.assertIn("Diese Einstellungen behalten?", box)
            wine.ui("press", "No", title="Dialog Sample", cls="#32770")
        finally:
            wine.stop_processes()


if __name__ == "__main__":
    harness.main()

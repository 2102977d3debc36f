"""DI Capture with its stand-in: the list of the pages that were saved, and
no start when the scan fails."""
import os
import re
import unittest

from bridge_runner import BridgeTestCase, command, linux_path, listed, pages


class CaptureTest(BridgeTestCase):
    prefix = "bridges-capture"
    applications = ("dicapture",)

    def test_di_capture_lists_the_pages_that_were_saved(self):
        self.runner.device(Pages=4, Unsaveable_Pages="2")
        self.assertTrue(self.runner.run_job("[Summary]\n1=dicapture\n[1]\nSource=4\nMode=0\n"))
        log = self.runner.log("dicapture")
        match = re.match(r'^"C:\\Program Files\\Other Makers\\DI Capture\\DICapture.exe" '
                         r'"(C:\\users\\.*\\Temp\\Ima[0-9a-f]+\.tmp)" $', command(log))
        self.assertTrue(match, command(log))
        present, missing = pages(log)
        self.assertEqual((len(present), missing), (3, []))
        entries = listed(log)
        # Profile section names match without regard to case: "Source" is "source".
        self.assertEqual(entries[:2], ["[Operation]", "DeleteSource=1"])
        self.assertEqual(entries[2].lower(), "[source]")
        self.assertEqual(entries[3:], ["count=3"] + [f"{k}=1,0,{present[k - 1]}" for k in (1, 2, 3)])
        for page in present:
            self.assertTrue(page.endswith(".bmp"), page)
            self.assertTrue(os.path.exists(linux_path(self.runner.wine, page)))

    def test_a_capture_whose_scan_fails_never_starts_di_capture(self):
        self.runner.device(Scan_Result=0)
        self.assertTrue(self.runner.run_job("[Summary]\n1=dicapture\n[1]\nSource=4\nMode=0\n"))
        self.assertEqual(self.runner.log("dicapture"), [])


    def test_di_capture_is_found_where_its_key_names_the_program_or_its_folder(self):
        installed = "HKLM\\SOFTWARE\\Other Makers\\DI Capture"
        program = "C:\\Program Files\\Other Makers\\DI Capture\\DICapture.exe"
        cases = (  # (name, "Registry Exe Pathname", its value, "Registry Exe Name", found)
            ("folder and file name", "Path", None, "DICapture.exe", True),
            # The key's default value holds the whole path: the file name is not added.
            ("whole path in the default value", "", program, "DICapture.exe", True),
            ("whole path, no file name", "", program, "", True),
            ("folder without file name", "Path", None, "", False),
        )
        capture = "DICapture\\Default\\Applications\\1"
        try:
            for name, value_name, value, exe_name, found in cases:
                with self.subTest(name):
                    self.runner.manager_value(capture, "Registry Exe Pathname", value_name)
                    self.runner.manager_value(capture, "Registry Exe Name", exe_name)
                    if value is None:
                        self.runner.wine.reg_delete_value(installed, "")
                    else:
                        self.runner.wine.reg_set(installed, "", value)
                    scanned = self.runner.scanned()
                    went_on = self.runner.run_job("[Summary]\n1=dicapture\n[1]\nSource=4\nMode=0\n")
                    started = [line for line in self.runner.log("dicapture") if line.startswith("command: ")]
                    self.assertEqual((went_on, len(started), self.runner.scanned() - scanned),
                                     (True, 1, 3) if found else (False, 0, 0))
                    self.runner.wine.stop_processes()
        finally:
            self.runner.manager_value(capture, "Registry Exe Pathname", "Path")
            self.runner.manager_value(capture, "Registry Exe Name", "DICapture.exe")
            self.runner.wine.reg_delete_value(installed, "")

if __name__ == "__main__":
    unittest.main()

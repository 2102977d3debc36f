"""DI Capture with its stand-in: the list of the pages that were saved, and
no start when the scan fails."""
import os
import re
import subprocess
import unittest

from bridge_runner import BridgeTestCase, command, linux_path, listed, pages
import harness


class CaptureTest(BridgeTestCase):
    prefix = "bridges-capture"
    applications = ("dicapture",)

    def scanner_pages(self, count):
        """The scanner delivers COUNT pages from a folder, each a picture of
        its own (a size and a gradient apart): the Linux paths of the pages."""
        folder = self.runner.wine.drive_c("pages", "capture")
        subprocess.run(["rm", "-rf", folder], check=True)
        os.makedirs(folder)
        paths = []
        for n in range(count):
            path = os.path.join(folder, f"page{n}.bmp")
            subprocess.run(["convert", "-size", f"{200 + 20 * n}x{300 - 10 * n}", f"gradient:red-rgb(0,{60 * n},255)",
                            "-units", "PixelsPerInch", "-density", "100", "-type", "TrueColor", f"BMP3:{path}"],
                           check=True)
            paths.append(path)
        self.runner.device(Page_Folder="C:\\pages\\capture")
        self.addCleanup(self.runner.device, Page_Folder="")
        return paths

    def assertSamePicture(self, handed, scanned):
        # A BMP of the Windows 3 layout, of the scanned size.
        kind = subprocess.run(["identify", "-format", "%m %w %h", handed], capture_output=True, text=True)
        expected = subprocess.run(["identify", "-format", "BMP3 %w %h", scanned], capture_output=True, text=True)
        self.assertEqual(kind.stdout, expected.stdout, kind.stderr)
        # compare prints how many pixels differ.
        differ = subprocess.run(["compare", "-metric", "AE", handed, scanned, "null:"], capture_output=True,
                                text=True)
        self.assertEqual(differ.stderr.strip(), "0", f"{handed} is not the scanner's {scanned}")

    def test_di_capture_lists_the_pages_that_were_saved(self):
        scanned = self.scanner_pages(4)
        self.runner.device(Unsaveable_Pages="2")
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
        # The list holds the saved pages in scan order: the first, third and fourth.
        for page, source in zip(present, (scanned[0], scanned[2], scanned[3])):
            with self.subTest(page=page):
                self.assertTrue(page.endswith(".bmp"), page)
                self.assertSamePicture(linux_path(self.runner.wine, page), source)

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
    harness.main()

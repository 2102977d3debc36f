"""The templates' utility plug-ins as the product set-up installs them, driven
the way the button manager drives them: the button's folder, prefix and
format edited in the plug-in's view, then its job executed, which runs
"Quillet.exe /B n" on a temporary job file while the tray instance runs."""
import os
import re
import subprocess
import unittest

import harness
from harness import BIN
from product import DEVICE, PRODUCT, TITLE, installed_prefix, manager_key, program_folder

HOST = os.path.join(BIN, "plugin_host.exe")


def identify(path):
    out = subprocess.run(["identify", "-format", "%m %w %h\n", path], capture_output=True, text=True, check=True)
    return [tuple(line.split()[:3]) for line in out.stdout.splitlines()]


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


class PluginExecuteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("utility-plugins"))
        for name, value in {"Pages": 2, "Width": 620, "Height": 877, "Bits": 24}.items():
            cls.wine.reg_set(DEVICE, name, value)
        cls.quillet = program_folder(cls.wine, PRODUCT, "Quillet.exe")
        # The tray instance: it makes the user's settings and holds the
        # single-instance name, so a job started by a plug-in ends after its run.
        cls.tray = cls.wine.start(cls.quillet)
        cls.wine.ui("wait", title=TITLE, timeout_ms=60000)

    @classmethod
    def tearDownClass(cls):
        cls.wine.run(cls.quillet, "/q", timeout=60)

    def windows_to_host(self, path):
        return self.wine.drive_c(*[p for p in path[3:].split("\\") if p])

    def execute(self, template, button, prefix, format_entry):
        """Runs the host for one button; the output folder as (Linux, Windows) paths."""
        user = manager_key(PRODUCT, "HKCU")
        # Serial-number names, so the prefix shows; the button's settings are
        # made from the template's "Default" before the plug-in attaches.
        self.wine.reg_delete_key(f"{user}\\{template}\\{button}")
        self.wine.reg_set(f"{user}\\{template}\\Default", "Date And Time", 0)
        out_win = f"C:\\plugin out\\{prefix}"
        result = self.wine.run(HOST, PRODUCT, template, str(button), out_win, prefix, str(format_entry), timeout=180)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        temp = re.search(r"^temp=(.*)$", result.stdout, re.M).group(1).strip()
        leftovers = [n for n in os.listdir(self.windows_to_host(temp)) if n.lower().startswith("qjb")]
        self.assertEqual(leftovers, [], "the temporary job file stays")
        self.assertEqual(self.wine.reg_get(f"{user}\\{template}\\{button}", "Description"),
                         "Executed by the plug-in host")
        return self.windows_to_host(out_win)

    def test_a_filing_button_saves_its_pages_with_its_prefix_and_format(self):
        for format_entry, extension, kind in ((2, "jpg", "JPEG"), (3, "tif", "TIFF")):
            with self.subTest(format=extension):
                folder = self.execute("filing", 1, f"Receipt{extension}", format_entry)
                names = sorted(os.listdir(folder))
                # The run's first name takes serial number 1 (the job engine's rule).
                self.assertEqual(names, [f"Receipt{extension}0002.{extension}", f"Receipt{extension}0003.{extension}"])
                for name in names:
                    self.assertEqual(identify(os.path.join(folder, name)), [(kind, "620", "877")])

    def test_a_pdf_button_makes_one_pdf_of_its_pages(self):
        folder = self.execute("pdf", 4, "Letter", 5)
        names = os.listdir(folder)
        self.assertEqual(len(names), 1, names)
        self.assertTrue(names[0].startswith("Letter") and names[0].endswith(".pdf"), names)
        self.assertEqual(pdf_pages(os.path.join(folder, names[0])), 2)


if __name__ == "__main__":
    harness.main()

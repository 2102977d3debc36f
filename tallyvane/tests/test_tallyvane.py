"""The counter monitor, run for real in a prefix with the virtual scanner."""
import os
import shutil
import unittest

from harness import BIN, BUILD_DIR, Wine

CAPTION = "Tallyvane"


def program_folder(name, *files):
    """A folder holding the monitor and the given files of the build."""
    folder = os.path.join(BUILD_DIR, "tallyvane-tests", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(BIN, "Tallyvane.exe"), folder)
    for file in files:
        shutil.copy(os.path.join(BIN, file), folder)
    return folder


class MissingLibraryTest(unittest.TestCase):
    def setUp(self):
        self.wine = Wine()

    def tearDown(self):
        self.wine.stop_processes()

    def test_without_the_library_asks_for_reinstalling_and_ends(self):
        folder = program_folder("no-library")
        process = self.wine.start(os.path.join(folder, "Tallyvane.exe"))
        self.assertEqual(self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True).split("\n"),
                         [CAPTION, "Reinstall!"])
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
        self.wine.wait_exit(process)

    def test_texts_come_from_the_resource_library(self):
        folder = program_folder("german", os.path.join("tallyvane-de", "TallyvaneRes.dll"))
        process = self.wine.start(os.path.join(folder, "Tallyvane.exe"))
        self.assertIn("Bitte neu installieren!", self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True))
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
        self.wine.wait_exit(process)


if __name__ == "__main__":
    unittest.main()

"""The product set-up in the registry and file system of a fresh prefix:
install, a second product beside it, refusals, uninstall; the Common
Library finds each product's settings key from its program folder."""
import os
import shutil
import stat
import unittest

import harness
from harness import BIN, Wine, test_folder, wait_until
from language_texts import LANGUAGES
from product import (COMMON_FILES as COMMON, COMMON_LIBRARY, EDGE_FILL_LIBRARY, IMAGE_LIBRARY, PRODUCT,
                     PRODUCT_NAME, SETUP, manager_key, program_folder, settings_key)

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
RUN = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
USERS_RUN = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
# The suite as the build puts it on the sample CD.
CD_SUITE = os.path.join(os.path.dirname(BIN), "sample-cd", "Utilities")


class ProductSetupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("product_setup"))

    def setup(self, *args, expect=0):
        result = self.wine.run(SETUP, *args)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result.stdout

    def q(self, key, value):
        """A value as the registry holds it (int, str or bytes), or None."""
        return self.wine.reg_get(key, value)

    def probe(self, folder):
        library = self.q(COMMON, COMMON_LIBRARY)
        result = self.wine.run(os.path.join(BIN, "commonlib_probe.exe"), library, folder)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout.replace("\r\n", "\n").strip().split("\n")

    def test_1_install_writes_files_and_every_default(self):
        out = self.setup("install", "/product", "Test Scanner A")
        self.assertIn('installed "Test Scanner A"', out)
        folder = program_folder(self.wine, "Test Scanner A")
        for name in ("Connect.ico", "Disconnect.ico", "left.ico", "RIGHT.ico", "Filing.ico", "FilingDisable.ico",
                     "TovMsg.dll", "EncryptPdf.dll", "UtilCopy.dll", "UtilFiling.dll", "UtilPdf.dll", "UtilMail.dll",
                     "UtilFtp.dll", "UtilCustom.dll", "UtilCapture.dll", "UtilOcr.dll", "UtilCard.dll"):
            self.assertTrue(os.path.exists(os.path.join(folder, name)), name)
        common = self.q(COMMON, COMMON_LIBRARY)
        self.assertEqual(common, r"C:\Program Files\Common Files\Oskarin Corp\CommonLib.dll")
        self.assertEqual(self.q(COMMON, IMAGE_LIBRARY), r"C:\Program Files\Common Files\Oskarin Corp\ImageLib.dll")
        self.assertTrue(self.q(COMMON, EDGE_FILL_LIBRARY).endswith("EdgeFill.dll"))
        for name in ("CommonLib.dll", "ImageLib.dll", "EdgeFill.dll"):
            self.assertTrue(os.path.exists(self.wine.drive_c("Program Files", "Common Files", "Oskarin Corp", name)))

        product = settings_key("Test Scanner A")
        manager = manager_key("Test Scanner A")
        expected = {
            product: {"Quillet Name": "Quillet", "Product Name": "Test Scanner A",
                      "ContinueScan Wait Seconds-ADF": 0x0, "ContinueScan Wait Seconds-Reflection": 0x5,
                      "Show RearSide Source": 0x1, "Max Custom Paper Size": 0x5, "Edge Fill-Hide": 0x0,
                      "Edge Fill - Unit": 0x1, "Show Multi-Image": 0x1, "Show RemovePunchHole": 0x1,
                      "Show BlankPage Controls": 0x1, "Paper Eject Direction": 0x0,
                      "Page Num Font Enlarge": 0x0, "ContinueScan Font Enlarge": 0x0},
            product + r"\Tallyvane": {"Help File": r"C:\Program Files\Oskarin\Test Scanner A\Tallyvane.chm"},
            product + r"\Remove Blank Page\Color": {"1": 0x4, "15": 0x3c, "16": None},
            product + r"\Remove Blank Page\BW": {"15": 0x1e},
            manager: {"Browse Dialog Caption": "Select the folder for the scanned pages",
                      "On Line Tooltips": "Scanner ready!", "Off Line Tooltips": "Scanner not found!",
                      "Help File": r"C:\Program Files\Oskarin\Test Scanner A\Quillet.chm",
                      "Export to Ini Enabled": 0x1, "Remove Blank Page Sensitivity": 0x7,
                      "Display Blank Page Message": 0x1, "Custom Paper Size Unit": 0x0,
                      "Custom Paper Size Is Center": 0x1, "First Run": 0x1, "Utility Count": 0x9},
            manager + r"\Button": {"Icon Size": 0x20},
            manager + r"\Button\1": {"State": 0x1, "Characteristic": 0x1, "Application Type": 0x2,
                                     "Button Text": "Scan to File", "Text Editable": 0x1},
            manager + r"\Button\4": {"Button Text": "Scan to PDF", "Application Type": 0x3},
            manager + r"\Utility": {"1": "copy", "2": "filing", "3": "pdf", "4": "e-mail", "5": "ftp",
                                    "6": "custom", "7": "dicapture", "8": "ocr", "9": "bcr", "10": None},
            manager + r"\filing": {"DLL": "UtilFiling.dll", "Name": "Filing", "Icon": "Filing.ico",
                                   "Disable Icon": "FilingDisable.ico"},
            manager + r"\filing\Default": {"Source": 0x4, "Mode": 0x0, "Date And Time": 0x1,
                                           "String Prefix": "Image", "Overwrite Prompt": 0x1},
            manager + r"\filing\Default\ADF": {"Mode": 0x3, "Resolution": 0xc8, "Gamma": 0x64,
                                               "Threshold": 0x80, "PaperID": 0x8, "Multiple Page": 0x1},
            manager + r"\filing\Default\Color": {"Format": 0x2, "JPEG Image Quality": 0x4b,
                                                 "TIFF Image Quality": 0x4b, "Pages2PDF": 0x1},
            manager + r"\filing\Default\BW": {"Format": 0x3},
            manager + r"\filing\Default\Folder": {"1": r"C:\users\Public\Documents\Test Scanner A\Filing"},
            manager + r"\pdf\Default\Gray": {"Format": 0x5, "PDF Single File": 0x1},
            manager + r"\copy\Default": {"Copies": 0x1, "Fit in Page": 0x1, "Scale": 0x64},
            manager + r"\ftp\Default\Session\1": {"Port": 0x15, "Host Name": ""},
            manager + r"\custom\Default\Applications\1": {"Exe Pathname": r"C:\windows\notepad.exe"},
            manager + r"\File Format": {"1": "1,Windows Bitmap (*.bmp)", "6": "11,Multi-Page Tagged Image File Format (*.tif)",
                                        "Our PDF": r"C:\Program Files\Oskarin\Test Scanner A\PdfLib.dll",
                                        "ReadIris Check Path 1": r"1,SOFTWARE\I.R.I.S.\Readiris,Path,Readiris.exe"},
            manager + r"\Resolution": {"1": 0x4b, "8": 0x258, "9": None},
            manager + r"\Multi-Image": {"Custom": "Custom", "Resolution Support": bytes.fromhex("0200000003000000050000000600000007000000")},
            manager + r"\Multi-Image\Front": {"Color": 0x1, "Gray": 0x0, "Resolution-BW": 0xc8},
            manager + r"\Edge Fill": {"Enable": 0x0, "Flag": 0x4, "Top": "0.010000", "Max": "1.000000",
                                      "Color": 0xffffff},
            manager + r"\Remove Punch Hole": {"Custom": 0x0, "BW": 0xffffff},
            manager + r"\Scanner Utility": {"Exe": r"C:\Program Files\Oskarin\Test Scanner A\Tallyvane.exe"},
        }
        for key, values in expected.items():
            for name, value in values.items():
                with self.subTest(key=key, value=name):
                    self.assertEqual(self.q(key, name), value)
        # The entry in the system's list of programs, written last, uninstalls
        # through the set-up copied beside the programs; without /autostart
        # nothing starts at logon.
        entry = UNINSTALL + r"\Test Scanner A"
        self.assertEqual(self.q(entry, "UninstallString"),
                         r'"C:\Program Files\Oskarin\Test Scanner A\ProductSetup.exe" uninstall /product "Test Scanner A"')
        self.assertEqual(self.q(entry, "DisplayName"), "Test Scanner A")
        self.assertTrue(os.path.exists(os.path.join(folder, "ProductSetup.exe")))
        self.assertIsNone(self.q(RUN, "Test Scanner A"))
        # The Common Library gives this folder's settings key.
        self.assertEqual(self.probe(r"C:\Program Files\Oskarin\Test Scanner A" + "\\"),
                         [r"Software\Oskarin Corp\Scanners\Test Scanner A", "Test Scanner A"])

    def test_2_second_product_beside_the_first(self):
        self.setup("install", "/product", "Test Scanner B", "/folder", r"C:\Scanners\B", "/language", "0407")
        self.assertEqual(self.q(settings_key("Test Scanner B"), PRODUCT_NAME), "Test Scanner B")
        self.assertEqual(self.q(settings_key("Test Scanner A"), PRODUCT_NAME), "Test Scanner A")
        self.assertTrue(os.path.exists(self.wine.drive_c("Scanners", "B", "Connect.ico")))
        self.assertEqual(self.probe(r"C:\Scanners\B" + "\\")[0], r"Software\Oskarin Corp\Scanners\Test Scanner B")
        self.assertEqual(self.probe(r"c:\scanners\b")[0], r"Software\Oskarin Corp\Scanners\Test Scanner B")
        self.assertEqual(self.probe(r"C:\Scanners\Elsewhere" + "\\"), ["none"])
        listing = self.setup("list")
        self.assertIn("Test Scanner A", listing)
        self.assertIn("Test Scanner B", listing)

    def test_3_refusals_and_bad_command_lines(self):
        out = self.setup("install", "/product", "Intruder", "/folder", r"C:\Scanners\B", expect=2)
        self.assertIn('belongs to the product "Test Scanner B"', out)
        self.assertIsNone(self.q(settings_key("Intruder"), PRODUCT_NAME))
        self.setup("install", "/product", "Test Scanner A", "/folder", r"C:\Scanners\Other", expect=2)
        self.assertEqual(self.q(settings_key("Test Scanner A"), PRODUCT_NAME), "Test Scanner A")
        self.setup("install", "/product", r"Bad\Name", expect=1)
        self.setup("install", "/product", "x" * 300, expect=1)
        self.setup("install", "/folder", expect=1)
        self.setup("remove", expect=1)
        self.setup("install", "/unknown", "x", expect=1)
        # The language identifier: four hexadecimal digits, as the CD passes it.
        for language in ("", "407", "04070", "zz07", "0x07", "0000", "04 7"):
            with self.subTest(language=language):
                self.setup("install", "/product", "Language Test", "/language", language, expect=1)
        self.setup("install", "/product", "Language Test", "/language", expect=1)
        self.setup("uninstall", "/product", "Language Test", "/language", "0407", expect=1)
        self.assertIsNone(self.q(settings_key("Language Test"), PRODUCT_NAME))
        self.setup("uninstall", "/product", "Never Installed", expect=4)

    def test_4_uninstall_one_then_the_last(self):
        # A user's copy of the settings goes with the product.
        users_copy = settings_key("Test Scanner A", root="HKCU")
        self.wine.reg_set(users_copy, "X", "1")
        self.setup("uninstall", "/product", "Test Scanner A")
        self.assertFalse(os.path.exists(program_folder(self.wine, "Test Scanner A")))
        self.assertIsNone(self.q(settings_key("Test Scanner A"), PRODUCT_NAME))
        self.assertIsNone(self.q(users_copy, "X"))
        self.assertEqual(self.q(settings_key("Test Scanner B"), PRODUCT_NAME), "Test Scanner B")
        self.assertIsNotNone(self.q(COMMON, COMMON_LIBRARY))
        self.assertEqual(self.probe(r"C:\Program Files\Oskarin\Test Scanner A" + "\\"), ["none"])
        self.assertFalse(self.wine.reg_has_key(UNINSTALL + r"\Test Scanner A"))
        self.assertTrue(self.wine.reg_has_key(UNINSTALL + r"\Test Scanner B"))

        self.setup("uninstall", "/product", "test scanner b")
        self.assertFalse(os.path.exists(self.wine.drive_c("Scanners", "B")))
        self.assertIsNone(self.q(COMMON, COMMON_LIBRARY))
        self.assertFalse(os.path.exists(self.wine.drive_c("Program Files", "Common Files", "Oskarin Corp",
                                                          "CommonLib.dll")))
        self.setup("uninstall", "/product", "Test Scanner B", expect=4)


class SuiteFromTheCdTest(unittest.TestCase):
    """The suite installed from a read-only copy of the CD's folder, as the
    CD's entry does it (/autostart), and uninstalled with the button manager
    running and the logon entry moved to the user's own Run key."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("product_setup_cd"))
        cls.cd = test_folder("cd-utilities")
        shutil.copytree(CD_SUITE, cls.cd)
        cls.addClassCleanup(lambda: [os.chmod(root, stat.S_IRWXU) for root, _, _ in os.walk(cls.cd)])
        for root, _, files in os.walk(cls.cd):
            for name in files:
                os.chmod(os.path.join(root, name), 0o444)
            os.chmod(root, 0o555)

    def tearDown(self):
        self.wine.stop_processes()

    def setup(self, *args, expect=0):
        result = self.wine.run(os.path.join(self.cd, "ProductSetup.exe"), *args, timeout=180)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result.stdout

    def leftovers(self):
        """What of the product is still there: files, keys, logon entries."""
        left = [path for path in (program_folder(self.wine),
                                  self.wine.drive_c("Program Files", "Common Files", "Oskarin Corp"))
                if os.path.exists(path)]
        for key in (settings_key(PRODUCT), settings_key(PRODUCT, root="HKCU"), COMMON, UNINSTALL + "\\" + PRODUCT):
            if self.wine.reg_list(key):
                left.append(key)
        left += [key for key in (RUN, USERS_RUN) if self.wine.reg_get(key, PRODUCT) is not None]
        return left

    def test_install_starts_the_button_manager_and_uninstall_leaves_nothing(self):
        self.setup("install", "/language", "0407", "/autostart")
        folder = program_folder(self.wine)
        self.assertEqual(self.wine.reg_get(RUN, PRODUCT), r'"C:\Program Files\Oskarin\Oskarin Scanner\Quillet.exe"')
        # The CD's folder carries the German resources: the button manager speaks German.
        title = LANGUAGES["0407"]["title"] % PRODUCT
        self.wine.ui("wait", title=title, timeout_ms=30000)
        # The disc's read-only attribute is not copied: the files can be replaced and removed.
        for name in ("Quillet.exe", "ProductSetup.exe", "TovMsg.dll"):
            with self.subTest(name=name):
                self.assertTrue(os.stat(os.path.join(folder, name)).st_mode & stat.S_IWUSR, name)
        self.assertTrue(os.stat(self.wine.drive_c("Program Files", "Common Files", "Oskarin Corp", "CommonLib.dll"))
                        .st_mode & stat.S_IWUSR)
        # The user moved the logon entry to his own Run key; his settings copy exists.
        self.wine.reg_set(USERS_RUN, PRODUCT, self.wine.reg_get(RUN, PRODUCT))
        wait_until(lambda: self.wine.reg_list(settings_key(PRODUCT, root="HKCU")), timeout=30,
                   what="the button manager's copy of the settings for the user")

        out = self.setup("uninstall", "/product", PRODUCT)
        self.assertIn("ending", out)
        self.wine.ui("gone", title=title, timeout_ms=30000)
        self.assertEqual(self.leftovers(), [])


if __name__ == "__main__":
    harness.main()

"""Quillet's start-up under Wine with the product set-up and the virtual scanner."""
import os
import unittest

from harness import BIN, Wine, to_windows_path

PRODUCT = "Oskarin Scanner"
SECOND = "Second Scanner"
TITLE = f"Button Configuration ({PRODUCT})"
COMMON_FILES = r"HKLM\Software\Oskarin Corp\Common Files"
DEVICE = r"HKLM\Software\Oskarin Corp\Virtual Scanner"


def install_product(wine, product):
    """Installs a product with the set-up program, from the build's programs."""
    result = wine.run(os.path.join(BIN, "ProductSetup.exe"), "install", "/product", product,
                      "/source", to_windows_path(BIN))
    if result.returncode != 0:
        raise AssertionError(f"installing {product} failed: {result.stdout}{result.stderr}")


class QuilletStartupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine.fresh("quillet-startup")
        install_product(cls.wine, PRODUCT)
        cls.wine.reg_set(DEVICE, "Connected", 1)

    @classmethod
    def tearDownClass(cls):
        cls.wine.shutdown()

    def tearDown(self):
        self.quillet("/q")
        self.wine.stop_processes()

    def program(self, product=PRODUCT):
        return self.wine.drive_c("Program Files", "Oskarin", product, "Quillet.exe")

    def quillet(self, *args, product=PRODUCT):
        return self.wine.run(self.program(product), *args, timeout=60)

    def start(self, *args, product=PRODUCT):
        return self.wine.start(self.program(product), *args)

    def settings_key(self, root, product=PRODUCT):
        return f"{root}\\Software\\Oskarin Corp\\Scanners\\{product}"

    def test_first_start_copies_the_settings_and_a_second_start_does_not(self):
        user_key = self.settings_key("HKCU")
        self.wine.reg_delete_key(user_key)
        first = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.reg_query(user_key, "Product Name"), PRODUCT)
        self.wine.reg_set(user_key, "Product Name", PRODUCT)  # the user's copy stays the user's
        self.wine.reg_set(user_key + "\\Quillet", "Browse Dialog Caption", "Mine")
        self.quillet("/q")  # quits the first without asking
        self.wine.wait_exit(first)

        second = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.reg_query(user_key + "\\Quillet", "Browse Dialog Caption"), "Mine")
        self.quillet("/q")
        self.wine.wait_exit(second)

    def test_quit_only_when_it_is_the_whole_line_and_show_on_request(self):
        first = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.ui("list").count(TITLE), 1)
        self.quillet("/q /M")  # not a quit request: forwards the show request
        self.wine.ui("wait", title=TITLE, visible=True)
        self.assertIsNone(first.poll())
        self.assertEqual(self.wine.ui("list").count(TITLE), 1, "a second start never makes a second window")
        self.quillet("/Q")
        self.wine.wait_exit(first)

    def test_two_products_keep_their_own_instances(self):
        install_product(self.wine, SECOND)
        self.start()
        self.start(product=SECOND)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.wine.ui("wait", title=f"Button Configuration ({SECOND})", timeout_ms=30000)
        self.quillet("/q", product=SECOND)
        self.wine.ui("gone", title=f"Button Configuration ({SECOND})", timeout_ms=20000)
        self.wine.ui("wait", title=TITLE)


class StartupFailureTest(unittest.TestCase):
    """Each cause is arranged in a fresh copy of an installed prefix."""

    @classmethod
    def setUpClass(cls):
        cls.wine = Wine.fresh("quillet-failures")
        install_product(cls.wine, PRODUCT)
        cls.wine.reg_set(DEVICE, "Connected", 1)
        cls.folder = cls.wine.drive_c("Program Files", "Oskarin", PRODUCT)

    @classmethod
    def tearDownClass(cls):
        cls.wine.shutdown()

    def expect_message(self, text):
        process = self.wine.start(os.path.join(self.folder, "Quillet.exe"))
        box = self.wine.ui("msgbox", cls="#32770", visible=True, timeout_ms=30000).split("\n")
        self.assertEqual(box[1:], [text], box)
        self.wine.ui("press", "OK", cls="#32770")
        self.wine.wait_exit(process)

    def with_value(self, key, name, value, text):
        original = self.wine.reg_query(key, name)
        try:
            if value is None:
                self.wine.run("reg", "delete", key, "/v", name, "/f")
            else:
                self.wine.reg_set(key, name, value)
            self.expect_message(text)
        finally:
            if original is not None:
                self.wine.reg_set(key, name, original)

    def without_file(self, name, text):
        path = os.path.join(self.folder, name)
        os.rename(path, path + ".away")
        try:
            self.expect_message(text)
        finally:
            os.rename(path + ".away", path)

    def test_registry_causes(self):
        user = r"HKCU\Software\Oskarin Corp\Scanners" + "\\" + PRODUCT
        cases = [
            (COMMON_FILES, "Common Library", None, "Error : Common Library - Path!"),
            (COMMON_FILES, "Common Library", r"C:\nowhere\CommonLib.dll", "Error : Common Library - Load!"),
            (COMMON_FILES, "Image Library", None, "Error : Image Library - Path!"),
            (COMMON_FILES, "Image Library", r"C:\nowhere\ImageLib.dll", "Error : Image Library - Load!"),
            (user + r"\Quillet", "Browse Dialog Caption", "", "Error : Installer Registry!"),
            (user, "Quillet Name", None, "Error : Installer Registry!"),
        ]
        # The user's copy exists after a first good start.
        process = self.wine.start(os.path.join(self.folder, "Quillet.exe"))
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.wine.run(os.path.join(self.folder, "Quillet.exe"), "/q")
        self.wine.wait_exit(process)
        for key, name, value, text in cases:
            with self.subTest(value=name, text=text):
                self.with_value(key, name, value, text)

    def test_missing_libraries(self):
        for name, text in [("Scan.dll", "Error : Scan Library - Load"),
                           ("TovMsg.dll", "Error : TovMsg Library - Load!"),
                           ("EncryptPdf.dll", "Error : encryptpdfdll Library - Load!")]:
            with self.subTest(name=name):
                self.without_file(name, text)


if __name__ == "__main__":
    unittest.main()

"""Quillet's start-up under Wine with the product set-up and the virtual scanner."""
import os
import unittest

from harness import BIN, Wine, to_windows_path

PRODUCT = "Oskarin Scanner"
SECOND = "Second Scanner"
TITLE = f"Button Configuration ({PRODUCT})"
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


if __name__ == "__main__":
    unittest.main()

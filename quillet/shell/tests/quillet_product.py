"""An installed product in a test prefix, for Quillet's end-to-end tests."""
import os

from harness import BIN, Wine, to_windows_path

PRODUCT = "Oskarin Scanner"
TITLE = f"Button Configuration ({PRODUCT})"
DEVICE = r"HKLM\Software\Oskarin Corp\Virtual Scanner"


def install_product(wine, product):
    """Installs a product with the set-up program, from the build's programs."""
    result = wine.run(os.path.join(BIN, "ProductSetup.exe"), "install", "/product", product,
                      "/source", to_windows_path(BIN))
    if result.returncode != 0:
        raise AssertionError(f"installing {product} failed: {result.stdout}{result.stderr}")


def installed_prefix(name):
    """A fresh prefix with the product installed and the virtual scanner connected."""
    wine = Wine.fresh(name)
    install_product(wine, PRODUCT)
    wine.reg_set(DEVICE, "Connected", 1)
    return wine


def program(wine, product=PRODUCT):
    return wine.drive_c("Program Files", "Oskarin", product, "Quillet.exe")

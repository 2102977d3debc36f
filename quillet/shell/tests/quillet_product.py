"""An installed product in a test prefix, for Quillet's end-to-end tests."""
from product import DEVICE, PRODUCT, TITLE, install_product, installed_prefix, program_folder  # noqa: F401


def program(wine, product=PRODUCT):
    return program_folder(wine, product, "Quillet.exe")

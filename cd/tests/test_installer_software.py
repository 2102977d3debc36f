"""The software pages of install.exe on the sample CD as a user meets them:
where the Software button leads, the entries of the Custom page with their
pictures and sizes, the descriptions, and installation runs that start the
CD's set-ups, test their marks and end with the completion dialog."""
import os
import re
import shutil
import unittest

from harness import wait_until
from installer_cd import SampleCd, clear_marks, fresh_prefix, wait_title
from software_pages import *  # noqa: F401,F403 - the pages' names and helpers

FREE = re.compile(r"^Free space on drive C:\s+\d+\.\d(GB|MB)$")


class SoftwarePagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-software"))

    def setUp(self):
        clear_marks(self.wine)
        self.cd = SampleCd(self.id().split(".")[-1])
        self.cd.model_ini(models=["QS-1000"], names=NAMES)

    def tearDown(self):
        self.wine.stop_processes()

    def start(self):
        self.installer = Installer(self.wine, self.cd)
        return self.installer

    def leave(self, page=INSTALL_PAGE):
        """A close request to the visible page, confirmed; the installer ends with 0."""
        self.installer.page_ui("close", page=page)
        self.installer.press("OK", title=TITLE)
        self.assertEqual(self.wine.wait_exit(self.installer.process, timeout=60), 0)

    def test_the_software_button_follows_the_option_lists(self):
        # (Standard "OPTION", Custom "OPTION", page reached, its text, applications listed)
        cases = [
            ("FILER,OCR", "FILER,OCR,CARDS", TYPE_PAGE, "Select the type of installation.", None),
            ("", "FILER,OCR,CARDS", INSTALL_PAGE, "Choose the software to install:",
             ["Oskarin Filer", "Oskarin OCR", "Oskarin Cards"]),
            ("FILER,OCR", "", INSTALL_PAGE, "The following software will be installed:",
             ["Oskarin Filer", "Oskarin OCR"]),
            ("", "", INSTALL_PAGE, "The following software will be installed:", []),
        ]
        for standard, custom, page, text, items in cases:
            with self.subTest(standard=standard, custom=custom):
                clear_marks(self.wine)
                edit_ini(self.cd, LANGUAGE_INI, "Standard", "Option", standard)
                edit_ini(self.cd, LANGUAGE_INI, "Custom", "Option", custom)
                installer = self.start()
                self.assertEqual(installer.open_software(), page)
                self.ui_gone_menu()
                control = TYPE_PAGE if page == TYPE_PAGE else INSTALL_PAGE
                self.assertEqual(installer.text(control, page=page), text)
                if items is not None:
                    self.assertEqual(installer.text(DRIVER), "QuickScan 1000 Driver")
                    listed = [installer.text(FILER + i) for i in range(len(items))]
                    self.assertEqual(listed, items)
                    self.assertFalse(installer.has_control(FILER + len(items)))
                    self.assertEqual(installer.text(1063), "Applications" if items else "")
                self.leave(page)

    def ui_gone_menu(self):
        self.wine.ui("gone", title=TITLE, has=MENU, visible=True)

    def test_the_custom_page_offers_fixed_and_toggle_items(self):
        installer = self.start()
        installer.open_type(1006)
        self.assertEqual([installer.text(c) for c in (DRIVER, FILER, OCR, CARDS)],
                         ["QuickScan 1000 Driver", "Oskarin Filer", "Oskarin OCR", "Oskarin Cards"])
        self.assertEqual(installer.text(1051), "Destination: C:\\Program Files\\Oskarin")
        self.assertRegex(installer.text(1029), FREE)
        # Driver 45, Filer 120, OCR 350, Cards 80.
        self.assertEqual(installer.text(1028), "Space needed on drive C:     595 MB")
        self.wine.screenshot(TITLE, "installer-custom-page", has=INSTALL_PAGE)
        pictures = {DRIVER: "MustInstall.bmp", FILER: "MustInstall.bmp", OCR: "CustomTRUE.bmp",
                    CARDS: "CustomTRUE.bmp"}
        for control, picture in pictures.items():
            self.assertEqual(installer.check_picture(control, f"installer-custom-{control:x}"), picture)
        # Unchecking a toggle item lowers the needed space at once; the fixed
        # item and the driver do not change.
        installer.page_ui("click", id=OCR)
        wait_until(lambda: installer.text(1028) == "Space needed on drive C:     245 MB", timeout=10,
                   what="the needed space without the OCR")
        self.assertEqual(installer.check_picture(OCR, "installer-custom-ocr-unchecked"), "CustomFALSE.bmp")
        for control in (FILER, DRIVER):
            installer.page_ui("click", id=control)
        self.assertEqual(installer.text(1028), "Space needed on drive C:     245 MB")
        self.assertEqual(installer.check_picture(FILER, "installer-custom-filer-clicked"), "MustInstall.bmp")
        installer.page_ui("click", id=OCR)
        wait_until(lambda: installer.text(1028) == "Space needed on drive C:     595 MB", timeout=10,
                   what="the needed space with the OCR again")
        # The description of the item under the pointer in the rounded window.
        installer.pointer_over(OCR)
        wait_until(lambda: installer.text(1027) == "Turns scanned pages into editable text.", timeout=10,
                   what="the OCR's description")
        self.wine.screenshot(TITLE, "installer-custom-description", has=INSTALL_PAGE)
        installer.pointer_over(DRIVER)
        wait_until(lambda: installer.text(1027) == "The driver of the Oskarin QuickScan 1000 scanner.", timeout=10,
                   what="the driver's description")
        installer.pointer_over_background()
        wait_until(lambda: installer.text(1027) == "", timeout=10, what="the description hidden")
        # Back to the type page, and the same page again with its state.
        installer.page_ui("click", id=1019)
        self.wine.ui("wait", title=TITLE, has=TYPE_PAGE, visible=True)
        installer.page_ui("click", page=TYPE_PAGE, id=1006)
        self.wine.ui("wait", title=TITLE, has=INSTALL_PAGE, visible=True)
        self.assertEqual(installer.text(1028), "Space needed on drive C:     595 MB")
        self.leave()

    def test_a_standard_run_installs_everything_in_order(self):
        installer = self.start()
        installer.open_type(1005)
        self.assertEqual(installer.text(1028), "Space needed on drive C:     515 MB")
        installer.install()
        # The driver asks for the completion dialog: it comes once, after all entries.
        self.wine.ui("wait", title=TITLE, has=COMPLETE, visible=True, timeout_ms=60000)
        apps = log_lines(self.cd, "Apps")
        self.assertEqual(len(apps), 2, apps)
        self.assertIn('"HKEY_LOCAL_MACHINE\\Software\\Oskarin Corp\\Applications\\Filer"', apps[0])
        self.assertIn("/dir \"C:\\Program Files\\Oskarin\\Filer\"", apps[0])
        self.assertIn("Applications\\OCR\" /lang 9 /notify", apps[1])
        self.assertEqual(len(log_lines(self.cd, "Driver")), 1)
        # Applications first, then the driver.
        self.assertLess(os.path.getmtime(os.path.join(self.cd.path, "Apps", "setup.log")),
                        os.path.getmtime(os.path.join(self.cd.path, "Driver", "setup.log")))
        for key in (APPS + "\\Filer", APPS + "\\OCR", DRIVER_MARK):
            self.assertTrue(self.wine.reg_has_key(key), key)
        self.assertEqual(self.wine.reg_get(DRIVER_MARK, "INSTALLED"), 1)
        self.assertEqual(self.wine.ui("text", title=TITLE, has=COMPLETE, id=1060), "The installation is complete.")
        self.wine.screenshot(TITLE, "installer-complete", has=COMPLETE)
        # Restart later: the dialog ends and the page shows its entries gray.
        self.wine.ui("click", title=TITLE, has=COMPLETE, id=1057)
        self.wine.ui("click", title=TITLE, has=COMPLETE, id=1062)  # the confirm button
        self.wine.ui("gone", title=TITLE, has=COMPLETE, visible=True)
        installer.wait_page_back()
        for control in (DRIVER, FILER, OCR):
            self.assertEqual(installer.check_picture(control, f"installer-standard-done-{control:x}"),
                             "StandardInstall.bmp")
        self.assertEqual(installer.text(1028), "Space needed on drive C:       0 MB")
        self.assertIsNone(installer.process.poll())
        # Everything installed: the next Install says so.
        installer.install()
        self.assertEqual(installer.box(title=TITLE), (TITLE, "All the software is installed already."))
        installer.press("OK", title=TITLE)
        self.assertEqual(len(log_lines(self.cd, "Apps")), 2)
        self.leave()


if __name__ == "__main__":
    unittest.main()

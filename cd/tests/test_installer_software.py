"""The software pages of install.exe on the sample CD as a user meets them:
where the Software button leads, the entries of the Custom page with their
pictures and sizes, the descriptions, and installation runs that start the
CD's set-ups, test their marks and end with the completion dialog; the one
tooltip window holds only the tools of windows that exist, however often the
pages come and go and the menu is rebuilt."""
import os
import re
import time
import unittest

import harness
from harness import wait_until
from installer_cd import SampleCd, clear_marks, fresh_prefix, start_from_cd, wait_title
from software_pages import *  # noqa: F401,F403 - the pages' names and helpers

BROWSE = 1050  # the page's button that opens the folder browser
# The shell's folder browser: its tree, and the hidden field that names the selection.
BROWSER_TREE, BROWSER_FOLDER = 14145, 14149
VK_LEFT = 0x25
TTM_GETTOOLCOUNT = 0x40D  # WM_USER + 13
TYPE_BACK = 1007  # on the installation-type page
GERMAN = "Oskarin QuickScan 1000 Installation"
FREE = re.compile(r"^Free space on drive C:\s+\d+\.\d(GB|MB)$")


class SoftwarePagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-software"))

    def setUp(self):
        clear_marks(self.wine)
        self.cd = SampleCd(self.id().split(".")[-1])
        self.cd.model_ini(models=["QS-1000"], names=NAMES)
        stand_ins_only(self.cd)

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
            installer.wait_picture(control, picture, f"installer-custom-{control:x}")
        # Unchecking a toggle item lowers the needed space at once; the fixed
        # item and the driver do not change.
        installer.page_ui("click", id=OCR)
        wait_until(lambda: installer.text(1028) == "Space needed on drive C:     245 MB", timeout=10,
                   what="the needed space without the OCR")
        installer.wait_picture(OCR, "CustomFALSE.bmp", "installer-custom-ocr-unchecked")
        for control in (FILER, DRIVER):
            installer.page_ui("click", id=control)
        self.assertEqual(installer.text(1028), "Space needed on drive C:     245 MB")
        installer.wait_picture(FILER, "MustInstall.bmp", "installer-custom-filer-clicked")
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
        # A close request asks first; after Cancel the page keeps its entries.
        installer.page_ui("close")
        self.assertEqual(installer.box(title=TITLE), (TITLE, "Do you really want to leave the installation?"))
        installer.press("Cancel", title=TITLE)
        self.assertEqual([installer.text(c) for c in (FILER, OCR, CARDS)],
                         ["Oskarin Filer", "Oskarin OCR", "Oskarin Cards"])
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
            installer.wait_picture(control, "StandardInstall.bmp", f"installer-standard-done-{control:x}")
        self.assertEqual(installer.text(1028), "Space needed on drive C:       0 MB")
        self.assertIsNone(installer.process.poll())
        # Everything installed: the next Install says so.
        installer.install()
        self.assertEqual(installer.box(title=TITLE), (TITLE, "All the software is installed already."))
        installer.press("OK", title=TITLE)
        self.assertEqual(len(log_lines(self.cd, "Apps")), 2)
        self.leave()

    def test_the_folder_chosen_in_the_browser_is_where_the_applications_go(self):
        # Not below "Program Files": Wine's folder browser cannot open at a
        # folder there.
        os.makedirs(self.wine.drive_c("Scanner Apps", "Oskarin"), exist_ok=True)
        edit_ini(self.cd, "Model.ini", "Install", "Path", "C:\\Scanner Apps\\Oskarin")
        installer = self.start()
        installer.open_type(1005)
        browser = dict(cls="#32770", title="Browse for Folder", visible=True)

        def selected():
            return self.wine.ui("text", id=BROWSER_FOLDER, **browser)

        installer.page_ui("click", id=BROWSE)
        self.wine.ui("press", "Cancel", **browser)
        self.wine.ui("gone", **browser)
        self.assertEqual(installer.text(1051), "Destination: C:\\Scanner Apps\\Oskarin")

        installer.page_ui("click", id=BROWSE)
        self.assertIn("Choose the folder to install the applications into", self.wine.ui("msgbox", **browser))
        wait_until(lambda: selected() == "Oskarin", timeout=10, what="the destination selected in the browser")
        self.wine.ui("key", str(VK_LEFT), id=BROWSER_TREE, **browser)  # up to the folder above
        wait_until(lambda: selected() == "Scanner Apps", timeout=10, what="the folder above selected")
        self.wine.ui("press", "OK", **browser)
        wait_until(lambda: installer.text(1051) == "Destination: C:\\Scanner Apps", timeout=10,
                   what="the chosen folder as the destination")
        self.assertEqual(installer.text(1028), "Space needed on drive C:     515 MB")
        installer.install()
        self.finish_later(installer)
        apps = log_lines(self.cd, "Apps")
        self.assertEqual(len(apps), 2, apps)
        self.assertIn("/dir \"C:\\Scanner Apps\\Filer\"", apps[0])
        self.leave()

    def custom_without_ocr(self):
        installer = self.start()
        installer.open_type(1006)
        installer.page_ui("click", id=OCR)
        wait_until(lambda: installer.text(1028) == "Space needed on drive C:     245 MB", timeout=10,
                   what="the needed space without the OCR")
        return installer

    def finish_later(self, installer):
        """The completion dialog, answered with restart later."""
        self.wine.ui("wait", title=TITLE, has=COMPLETE, visible=True, timeout_ms=60000)
        self.wine.ui("click", title=TITLE, has=COMPLETE, id=1057)
        self.wine.ui("click", title=TITLE, has=COMPLETE, id=1062)
        self.wine.ui("gone", title=TITLE, has=COMPLETE, visible=True)
        installer.wait_page_back()

    def test_messages_a_b_and_c_when_no_application_is_chosen(self):
        edit_ini(self.cd, LANGUAGE_INI, "Custom", "FILER", "$1,0,Oskarin Filer,Files scanned pages into folders.")
        installer = self.start()
        installer.open_type(1006)
        for item in (FILER, OCR, CARDS):
            installer.page_ui("click", id=item)
        wait_until(lambda: installer.text(1028) == "Space needed on drive C:      45 MB", timeout=10,
                   what="only the driver needed")
        # Cancel installs nothing.
        installer.install()
        self.assertEqual(installer.box(title=TITLE),
                         (TITLE, "No application is selected. Install only the scanner driver?"))
        installer.press("Cancel", title=TITLE)
        installer.wait_page_back()
        self.assertEqual(log_lines(self.cd, "Driver"), [])
        self.assertIsNone(self.wine.reg_get(DRIVER_MARK, "INSTALLED"))
        # OK installs the driver, which asks for the completion dialog; Escape closes it.
        installer.install()
        installer.box(title=TITLE)
        installer.press("OK", title=TITLE)
        self.wine.ui("wait", title=TITLE, has=COMPLETE, visible=True, timeout_ms=60000)
        self.assertEqual(len(log_lines(self.cd, "Driver")), 1)
        self.assertEqual(self.wine.reg_get(DRIVER_MARK, "INSTALLED"), 1)
        self.wine.ui("key", "0x1B", title=TITLE, has=COMPLETE, id=1062)
        self.wine.ui("gone", title=TITLE, has=COMPLETE, visible=True)
        installer.wait_page_back()
        installer.wait_picture(DRIVER, "CustomGarayedout.bmp", "installer-message-a-driver")
        self.assertEqual(log_lines(self.cd, "Apps"), [])
        self.assertIsNone(installer.process.poll())
        # The driver there and nothing chosen: the page asks for a choice.
        installer.install()
        self.assertEqual(installer.box(title=TITLE), (TITLE, "Select at least one application to install."))
        installer.press("OK", title=TITLE)
        self.assertEqual(log_lines(self.cd, "Apps"), [])
        # One application chosen and installed, none chosen after it: the page
        # says the chosen ones are there.
        installer.page_ui("click", id=FILER)
        installer.install()
        wait_until(lambda: len(log_lines(self.cd, "Apps")) == 1, timeout=60, what="the Filer set-up")
        installer.wait_page_back()
        installer.install()
        self.assertEqual(installer.box(title=TITLE), (TITLE, "The selected applications are installed already."))
        installer.press("OK", title=TITLE)
        self.assertEqual(len(log_lines(self.cd, "Apps")), 1)
        self.leave()

    def test_the_second_disc_is_asked_for_and_a_cancel_still_tests_the_mark(self):
        installer = self.custom_without_ocr()
        installer.install()
        # Filer (disc 1) runs; Cards lies on disc 2.
        self.assertEqual(installer.box(title=TITLE), (TITLE, "Please insert CD 2 and press OK."))
        self.assertEqual(len(log_lines(self.cd, "Apps")), 1)
        installer.press("Cancel", title=TITLE)
        self.finish_later(installer)
        self.assertFalse(os.path.exists(os.path.join(self.cd.path, "Cards")))
        installer.wait_picture(CARDS, "CustomTRUE.bmp", "installer-disc2-cancelled")
        # Filer is a fixed item: installed, it shows the fixed kind's picture.
        installer.wait_picture(FILER, "StandardInstall.bmp", "installer-disc2-filer")
        # Installed by other means meanwhile: a cancel now records it as installed.
        self.wine.reg_create_key(APPS + "\\Cards")
        installer.install()
        self.assertEqual(installer.box(title=TITLE), (TITLE, "Please insert CD 2 and press OK."))
        installer.press("Cancel", title=TITLE)
        installer.wait_page_back()
        installer.wait_picture(CARDS, "CustomGarayedout.bmp", "installer-disc2-marked")
        self.assertEqual(len(log_lines(self.cd, "Apps")), 1)
        self.leave()

    def test_the_second_disc_inserted_installs_its_application(self):
        installer = self.custom_without_ocr()
        installer.install()
        installer.box(title=TITLE)
        insert_disc2(self.cd)
        installer.press("OK", title=TITLE)
        self.finish_later(installer)
        cards = log_lines(self.cd, "Cards")
        self.assertEqual(len(cards), 1, cards)
        self.assertIn("Applications\\Cards\" /lang 0409", cards[0])
        self.assertTrue(self.wine.reg_has_key(APPS + "\\Cards"))
        installer.wait_picture(CARDS, "CustomGarayedout.bmp", "installer-disc2-installed")
        self.leave()

    def test_a_setup_that_cannot_be_started(self):
        os.remove(os.path.join(self.cd.path, "Apps", "Setup.exe"))
        installer = self.start()
        installer.open_type(1005)
        installer.install()
        # Filer (awaited by its process) and OCR (awaited by its message) alike.
        for _ in range(2):
            self.assertEqual(installer.box(title="ERROR"), ("ERROR", "Execute can't run"))
            installer.press("OK", title="ERROR")
        self.finish_later(installer)
        for item in (FILER, OCR):
            installer.wait_picture(item, "MustInstall.bmp", f"installer-not-started-{item:x}")
        self.assertFalse(self.wine.reg_has_key(APPS + "\\Filer"))
        self.assertEqual(installer.text(1028), "Space needed on drive C:     470 MB")
        self.leave()

    def test_a_setup_that_never_signals_leaves_the_installer_answering(self):
        self.wine.reg_set(BEHAVIOUR, "OCR", "silent")
        installer = self.start()
        installer.open_type(1005)
        installer.install()
        wait_until(lambda: len(log_lines(self.cd, "Apps")) == 2, timeout=30, what="the OCR's set-up started")
        wait_mark(self.wine, APPS + "\\OCR")
        # Done, but silent: the page stays minimised; the driver waits its turn.
        time.sleep(2)
        self.assertTrue(installer.minimised(), installer.page_ui("rect"))
        self.assertEqual(log_lines(self.cd, "Driver"), [])
        # A close from the task bar is answered: the exit question, and the installer ends.
        installer.page_ui("close")
        self.assertEqual(installer.box(title=TITLE), (TITLE, "Do you really want to leave the installation?"))
        installer.press("OK", title=TITLE)
        self.assertEqual(self.wine.wait_exit(installer.process, timeout=60), 0)
        self.assertEqual(log_lines(self.cd, "Driver"), [])

    def tools(self, title):
        """The tools of the installer's tooltip windows, all together, as the
        tooltips answer TTM_GETTOOLCOUNT inside the installer's process."""
        pid = self.wine.ui("pid", title=title, has=MENU).strip()
        answers = [line.split("\t") for line in
                   self.wine.ui("sendall", str(TTM_GETTOOLCOUNT), "0", "0", cls="tooltips_class32").splitlines()]
        return sum(int(count) for _, process, count in answers if process == pid)

    def test_pages_and_rebuilds_leave_only_the_tools_of_live_windows(self):
        self.start()
        installer = self.installer
        # The menu: Exit and the language picture.
        self.assertEqual(self.tools(TITLE), 2)
        self.assertEqual(installer.open_software(), TYPE_PAGE)
        # The type page adds its Back and Exit.
        self.assertEqual(self.tools(TITLE), 4)
        for visit in range(3):
            installer.page_ui("click", page=TYPE_PAGE, id=TYPE_BACK)
            self.wine.ui("wait", title=TITLE, has=MENU, visible=True, timeout_ms=30000)
            # Each visit makes the page anew; the one before is gone.
            self.assertEqual(installer.open_software(), TYPE_PAGE)
            self.assertEqual(self.tools(TITLE), 4, f"visit {visit + 2}")
        installer.page_ui("click", page=TYPE_PAGE, id=TYPE_BACK)
        self.wine.ui("wait", title=TITLE, has=MENU, visible=True, timeout_ms=30000)
        # The language change builds the menu again and drops the pages.
        self.wine.ui("click", title=TITLE, id=1004)
        self.wine.ui("wait", title=TITLE, has=1031, visible=True)
        self.wine.ui("click", title=TITLE, has=1031, id=1004)
        self.wine.ui("wait", title=TITLE, has=MENU, visible=True)
        self.wine.ui("select", "German", title=TITLE, id=1008)
        wait_title(self.wine, GERMAN)
        self.wine.ui("wait", title=GERMAN, has=MENU, visible=True, timeout_ms=30000)
        wait_until(lambda: self.tools(GERMAN) == 2, timeout=10, what="the rebuilt menu's two tools only")


class RestartTest(unittest.TestCase):
    """Restart now asks the system to restart: in a prefix of its own, whose
    session then ends."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-restart"))

    def test_restart_now_asks_the_system_to_restart(self):
        cd = SampleCd("restart")
        cd.model_ini(models=["QS-1000"], names=NAMES)
        # A program of the session that notes when the session is asked to end.
        witness = start_from_cd(self.wine, cd, os.path.join("Reader", "Setup.exe"), "/window", "Restart Witness")
        wait_title(self.wine, "Restart Witness")
        installer = Installer(self.wine, cd)
        installer.open_type(1013)
        self.assertEqual(installer.text(1028), "Space needed on drive C:      45 MB")
        installer.install()
        self.wine.ui("wait", title=TITLE, has=COMPLETE, visible=True, timeout_ms=60000)
        # Enter confirms the default choice, restart now.
        self.wine.ui("keys", "0x0D")
        wait_until(lambda: "queryendsession" in log_lines(cd, "Reader"), timeout=60,
                   what="the session asked to end")
        self.assertEqual(self.wine.wait_exit(installer.process, timeout=60) & 0xFF, 0)
        self.wine.wait_exit(witness, timeout=60)


def extra_items(count):
    """Edits for a Custom list of the CD's three applications and `count` more."""
    names = [f"X{n}" for n in range(4, 4 + count)]
    edits = [(LANGUAGE_INI, "Custom", "Option", ",".join(["FILER", "OCR", "CARDS"] + names))]
    for name in names:
        edits.append((LANGUAGE_INI, "Custom", name, f"$1,0,Extra {name},About extra {name}."))
        edits.append((AP_INI, "Application", name,
                      f"1,%5\\Software\\Oskarin Corp\\Applications\\{name},1,0,Apps\\Setup.exe,/mark x"))
        edits.append((AP_INI, "Application", name + " SIZES", "1"))
    return edits


def hover_beyond_eleven(test, installer):
    test.assertTrue(installer.has_control(FILER + 12))
    installer.pointer_over(FILER + 10)
    wait_until(lambda: installer.text(1027) == "About extra X11.", timeout=10, what="the eleventh description")
    # Straight down onto the twelfth: it has no description, the eleventh's stays.
    installer.page_ui("mouse", "40", "10", id=FILER + 11, visible=True)
    time.sleep(1)
    test.assertEqual(installer.text(1027), "About extra X11.")


def needed(text):
    return lambda test, installer: test.assertEqual(installer.text(1028), text)


def items(*labels):
    def check(test, installer):
        test.assertEqual([installer.text(FILER + i) for i in range(len(labels))], list(labels))
        test.assertFalse(installer.has_control(FILER + len(labels)))
    return check


def after_run(labels_and_pictures, marks=(), no_marks=()):
    def check(test, installer):
        for control, picture in labels_and_pictures.items():
            installer.wait_picture(control, picture, f"installer-bad-{control:x}")
        for key in marks:
            test.assertTrue(test.wine.reg_has_key(key), key)
        for key in no_marks:
            test.assertFalse(test.wine.reg_has_key(key), key)
    return check


NOT_ENOUGH = (TITLE, "There is not enough free disk space for the selected software.")
# name: (edits as (file, section, key, value or None), set-up behaviours, page button,
#        boxes while the page opens, checks, boxes after Install then completion dialog (True/False), checks)
BAD_INPUT = {
    "folder without %1": ([(LANGUAGE_INI, "Standard", "Folder", "$3,Destination:")], {}, 1005,
                          [("Error", "[STANDARD] Folder error")], [lambda t, i: t.assertEqual(i.text(1051), "Destination:")],
                          None, False, []),
    "disk space without %": ([(LANGUAGE_INI, "Standard", "DiskSpace", "$3,Free space:")], {}, 1005,
                             [("Error", "[STANDARD] DiskSpace error")],
                             [lambda t, i: t.assertRegex(i.text(1029), r"^Free space:C\s+\d+\.\d(GB|MB)$")],
                             None, False, []),
    "needed without %": ([(LANGUAGE_INI, "Custom", "Needed", "$3,Needed:")], {}, 1006,
                         [("Error", "[STANDARD] Needed error")], [needed("Needed:C     595 MB")], None, False, []),
    "item missing from Language.ini": ([(LANGUAGE_INI, "Standard", "FILER", None)], {}, 1005,
                                       [("install", "[STANDARD]FILER not found in Language.ini")],
                                       [items(), needed("Space needed on drive C:      45 MB")],
                                       [(TITLE, "No application is selected. Install only the scanner driver?",
                                         "Cancel")], False, [after_run({}, no_marks=[APPS])]),
    "item missing from AP.INI": ([(AP_INI, "Application", "OCR", None)], {}, 1005,
                                 [("install", "[APPLICATION]OCR not found in ap.ini")],
                                 [items("Oskarin Filer"), needed("Space needed on drive C:     165 MB")], None, False, []),
    "option with blanks and tabs": ([(LANGUAGE_INI, "Standard", "Option", " filer ,\tOCR\t")], {}, 1005, [],
                                    [items("Oskarin Filer", "Oskarin OCR")], None, False, []),
    "option with an empty item": ([(LANGUAGE_INI, "Standard", "Option", "FILER,,OCR")], {}, 1005,
                                  [("install", "[STANDARD] not found in Language.ini")], [items("Oskarin Filer")],
                                  None, False, []),
    "more than eleven items": (extra_items(10), {}, 1006, [], [hover_beyond_eleven], None, False, []),
    "sizes that are not numbers": ([(AP_INI, "Application", "FILER SIZES", "many"), (AP_INI, "Device", "Sizes", "")],
                                   {}, 1005, [], [needed("Space needed on drive C:     350 MB")], [], True,
                                   [after_run({DRIVER: "StandardInstall.bmp"}, marks=[APPS + "\\Filer"])]),
    "install entry without @ or #": ([(AP_INI, "Application", "FILER",
                                       "1,%5\\Software\\Oskarin Corp\\Applications\\Filer")], {}, 1005, [], [],
                                     [], True, [after_run({FILER: "MustInstall.bmp", OCR: "StandardInstall.bmp"},
                                                          no_marks=[APPS + "\\Filer"])]),
    "destination drive that does not exist": ([("Model.ini", "Install", "Path", "Q:\\Oskarin")], {}, 1005, [],
                                              [lambda t, i: t.assertEqual(i.text(1029),
                                                                          "Free space on drive Q:     0.0MB")],
                                              [NOT_ENOUGH], False, [after_run({}, no_marks=[APPS])]),
    "not enough disk space": ([(AP_INI, "Application", "OCR SIZES", "999999999")], {}, 1005, [], [], [NOT_ENOUGH],
                              False, [after_run({}, no_marks=[APPS])]),
    "CHANGCD without %1": ([(LANGUAGE_INI, "Software", "ChangCD", "Please insert the other CD.")], {}, 1005, [], [],
                           [("Error", "[SOFTWARE] ChangCD error")] * 3, False,
                           [after_run({FILER: "MustInstall.bmp", DRIVER: "MustInstall.bmp"}, no_marks=[APPS])]),
    "set-up ending without its mark": ([], {"Filer": "nomark"}, 1005, [], [], [], True,
                                       [after_run({FILER: "MustInstall.bmp", OCR: "StandardInstall.bmp"},
                                                  no_marks=[APPS + "\\Filer"]),
                                        needed("Space needed on drive C:     120 MB")]),
}


class BadInputTest(unittest.TestCase):
    """Configuration faults and failing set-ups: the boxes the pages give and
    what survives, never a crash."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-software-bad"))

    def test_bad_input_and_failures(self):
        only = os.environ.get("INSTALLER_BAD_CASE")
        for name, (edits, behaviours, button, opening, checks, boxes, completes, after) in BAD_INPUT.items():
            if only and only != name:
                continue
            with self.subTest(name):
                try:
                    self.run_case(name, edits, behaviours, button, opening, checks, boxes, completes, after)
                finally:
                    self.wine.stop_processes()

    def run_case(self, name, edits, behaviours, button, opening, checks, boxes, completes, after):
        clear_marks(self.wine)
        cd = SampleCd("bad-" + re.sub(r"\W+", "-", name))
        cd.model_ini(models=["QS-1000"], names=NAMES)
        stand_ins_only(cd)
        for relative, section, key, value in edits:
            edit_ini(cd, relative, section, key, value)
        for key, value in behaviours.items():
            self.wine.reg_set(BEHAVIOUR, key, value)
        installer = Installer(self.wine, cd)
        installer.assertEqual_page(installer.open_software(), TYPE_PAGE)
        installer.page_ui("command", page=TYPE_PAGE, id=button)
        for caption, text in opening:
            self.assertEqual(installer.box(title=caption), (caption, text))
            installer.press("OK", title=caption)
        self.wine.ui("wait", title=TITLE, has=INSTALL_PAGE, visible=True, timeout_ms=30000)
        for check in checks:
            check(self, installer)
        if boxes is None:
            return
        installer.install()
        for box in boxes:
            caption, text = box[0], box[1]
            self.assertEqual(installer.box(title=caption), (caption, text))
            installer.press(box[2] if len(box) > 2 else "OK", title=caption)
        if completes:
            self.wine.ui("wait", title=TITLE, has=COMPLETE, visible=True, timeout_ms=60000)
            self.wine.ui("click", title=TITLE, has=COMPLETE, id=1057)
            self.wine.ui("click", title=TITLE, has=COMPLETE, id=1062)
        installer.wait_page_back()
        for check in after:
            check(self, installer)
        self.assertIsNone(installer.process.poll())


if __name__ == "__main__":
    harness.main()

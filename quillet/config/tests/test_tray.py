"""The tray program as a user meets it: the notification-area icon and its
tooltip, the icon's double click and menu, the button list read from the
registry, Exit and Quit, and the scanner's buttons running their jobs."""
import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import BIN, wait_until
from product import (BUTTONS, CONNECTED, DEVICE, EXECUTE_FIRST, EXIT, PLUGIN_SWITCHES, PRODUCT, QUIT, TITLE, TRAY_MENU,
                     USER_MANAGER as MANAGER, installed_prefix, program_folder, stop_quillet)

WM_LBUTTONDBLCLK, WM_RBUTTONUP = 0x203, 0x205
APPLY_NOTIFICATION, ICON_NOTICE = "Quillet Apply Notification", 0x2200115
BUTTON_LIST = 1000
ON_LINE, OFF_LINE = "Scanner ready!", "Scanner not found!"


class TrayUser:
    """What a user does with the icon: clicks, and the menu worked with the
    keyboard. Enter on a grayed entry closes the menu without doing anything,
    and a grayed submenu does not open. Wine keeps menus inside their
    process, so what an entry does is also the only way to see its state
    from outside."""
    VK_RETURN, VK_ESCAPE, VK_RIGHT, VK_DOWN = 0x0D, 0x1B, 0x27, 0x28

    def tray(self):
        return self.wine.ui("trayicons").splitlines()

    def wait_tray(self, expected, what):
        wait_until(lambda: self.tray() == expected, timeout=20, what=f"{what}: {expected} (now {self.tray()})")

    def tray_click(self, mouse_message):
        # What the shell sends the icon's owner for a click on the icon.
        self.wine.ui("post", PRODUCT, "0", str(mouse_message), title=TITLE)

    def open_menu(self):
        self.tray_click(WM_RBUTTONUP)
        self.wine.ui("wait", cls="#32768", visible=True, timeout_ms=10000)

    def menu_keys(self, *keys):
        for key in keys:
            self.wine.ui("key", str(key), cls="#32768", visible=True)
            time.sleep(0.3)

    def open_menus(self):
        return sum(1 for line in self.wine.ui("list").splitlines() if line.split("\t")[1:3] == ["#32768", "1"])

    def choose(self, *keys):
        """Moves through the menu with KEYS and presses Enter."""
        self.menu_keys(*keys, self.VK_RETURN)
        wait_until(lambda: self.open_menus() == 0, timeout=10, what="the menu to close")

    def handled_so_far(self):
        """Returns once the window took what was posted to it before: the
        menu opens only after the messages queued ahead of its click."""
        self.open_menu()
        self.menu_keys(self.VK_ESCAPE)
        wait_until(lambda: self.open_menus() == 0, timeout=10, what="the menu to close")

    def visible_titles(self):
        return [line.split("\t")[3] for line in self.wine.ui("list").split("\n") if line and line.split("\t")[2] == "1"]

    def spy_commands(self, name, seconds):
        """Records the commands the running instance takes from its queue:
        the spy's process and a function that gives the commands heard so far."""
        spy, lines = self.wine.spy(TITLE, name, seconds)
        return spy, lambda: [line for line in lines() if line.startswith("WM_COMMAND")]


class TrayTest(TrayUser, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-tray"))
        # The first start makes the user's copy of the settings that the
        # tests then change.
        cls.start_quillet(cls)
        cls.stop_quillet(cls)

    def tearDown(self):
        self.stop_quillet()
        self.wine.reg_set(DEVICE, CONNECTED, 1)

    def start_quillet(self, *args):
        process = self.wine.start(program_folder(self.wine, PRODUCT, "Quillet.exe"), *args)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        return process

    def stop_quillet(self):
        stop_quillet(self.wine)

    def vscan(self, *args):
        result = self.wine.run(os.path.join(BIN, "vscan.exe"), *args)
        self.assertEqual(result.returncode, 0, result.stderr)

    def listed(self):
        return self.wine.ui("items", title=TITLE, id=BUTTON_LIST).splitlines()


    def test_the_icon_shows_the_connection_and_follows_the_scanner(self):
        self.start_quillet()
        self.wait_tray([ON_LINE], "the on-line icon")
        self.wine.screenshot(None, "tray-on-line", cls="Shell_TrayWnd")
        self.vscan("unplug")
        self.wait_tray([OFF_LINE], "the off-line icon after unplugging")
        self.vscan("plug")
        self.wait_tray([ON_LINE], "the on-line icon after plugging in again")

    def test_a_long_tooltip_is_cut_to_127_characters(self):
        long_text = "".join(chr(ord("a") + i % 26) for i in range(199))
        self.wine.reg_set(MANAGER, "On Line Tooltips", long_text)
        try:
            self.start_quillet()
            self.wait_tray([long_text[:127]], "the cut tooltip")
        finally:
            self.wine.reg_delete_value(MANAGER, "On Line Tooltips")

    def test_hidden_program_has_no_icon_and_ignores_the_buttons_but_still_quits(self):
        page_log = self.wine.drive_c("hidden-pages.log")
        self.wine.reg_set(MANAGER, "Hide", 1)
        self.wine.reg_set(DEVICE, "Page Log", "C:\\hidden-pages.log")
        try:
            process = self.start_quillet()
            # The icon is shown while the window is made, before it gets its title.
            self.assertEqual(self.tray(), [])
            spy, commands = self.spy_commands("hidden", 120)
            try:
                self.vscan("press", "1")
                # The quit request comes after the press was handled: the
                # button's command would be heard before it, and a job it ran
                # would have scanned before the program ends.
                self.stop_quillet()
                self.wine.wait_exit(process)
                self.assertEqual(commands(), [f"WM_COMMAND {QUIT} 0", f"WM_COMMAND {EXIT} 0"])
            finally:
                spy.kill()
                spy.wait()
            # The log notes each press that reached the scan library, and a
            # line per page delivered: there must be none of those.
            pages = []
            if os.path.exists(page_log):
                with open(page_log, errors="replace") as log:
                    pages = [line for line in log if line.startswith("page ")]
            self.assertEqual(pages, [], "the scanner delivered no page")
        finally:
            self.wine.reg_delete_value(MANAGER, "Hide")
            self.wine.reg_delete_value(DEVICE, "Page Log")

    def test_double_click_opens_the_configuration_only_while_connected(self):
        self.start_quillet()
        self.wait_tray([ON_LINE], "the on-line icon")
        self.vscan("unplug")
        self.wait_tray([OFF_LINE], "the off-line icon")
        self.tray_click(WM_LBUTTONDBLCLK)
        self.handled_so_far()
        self.assertNotIn(TITLE, self.visible_titles())
        self.vscan("plug")
        self.wait_tray([ON_LINE], "the on-line icon")
        self.tray_click(WM_LBUTTONDBLCLK)
        self.wine.ui("wait", title=TITLE, visible=True, timeout_ms=10000)
        self.assertEqual(self.listed(), BUTTONS)
        self.wine.screenshot(TITLE, "tray-button-configuration")

    def test_right_click_opens_the_menu(self):
        self.start_quillet()
        self.wait_tray([ON_LINE], "the on-line icon")
        self.tray_click(WM_RBUTTONUP)
        self.wine.ui("wait", cls="#32768", visible=True, timeout_ms=10000)
        self.assertEqual(self.wine.ui("menu", cls="#32768", visible=True).split("\n"), TRAY_MENU)
        self.wine.screenshot(None, "tray-menu", cls="#32768")
        self.menu_keys(self.VK_ESCAPE)
        wait_until(lambda: self.open_menus() == 0, timeout=10, what="the menu to close")

    def test_menu_entries_work_only_while_connected(self):
        # Entries from the top: "Button Configuration...", "Execute", "Scanner Utility...".
        for connected in (1, 0):
            with self.subTest(connected=connected):
                self.wine.reg_set(DEVICE, CONNECTED, connected)
                self.start_quillet()
                self.wait_tray([ON_LINE if connected else OFF_LINE], "the icon")
                spy, commands = self.spy_commands(f"menu-connected-{connected}", 120)
                self.addCleanup(spy.wait)
                self.addCleanup(spy.kill)
                self.open_menu()
                self.choose(self.VK_DOWN)
                if connected:
                    self.wine.ui("wait", title=TITLE, visible=True, timeout_ms=10000)
                    self.wine.ui("close", title=TITLE)
                self.open_menu()
                self.menu_keys(self.VK_DOWN, self.VK_DOWN, self.VK_RIGHT)
                self.assertEqual(self.open_menus(), 2 if connected else 1, "the Execute submenu opens")
                while self.open_menus():
                    self.menu_keys(self.VK_ESCAPE)
                self.open_menu()
                self.choose(self.VK_DOWN, self.VK_DOWN, self.VK_DOWN)
                if connected:
                    self.wine.ui("wait", title="Tallyvane", has=1001, visible=True, timeout_ms=30000)
                    self.wine.ui("close", title="Tallyvane", has=1001)
                    self.wine.ui("gone", title="Tallyvane", has=1001, timeout_ms=30000)
                else:
                    # A grayed entry closes the menu without a command.
                    self.handled_so_far()
                    self.assertEqual(commands(), [], "no entry did anything while off-line")
                    self.assertNotIn(TITLE, self.visible_titles(), "no configuration while off-line")
                    self.assertNotIn("Tallyvane", self.visible_titles(), "no scanner utility while off-line")
                self.stop_quillet()

    def test_an_unavailable_template_grays_its_execute_entry(self):
        # Availability is probed once, at start-up. Entry 1 is "Scan to File" (filing).
        filing = PLUGIN_SWITCHES + r"\filing"
        folder = f"{MANAGER}\\filing\\1\\Folder"
        saved = self.wine.reg_get(folder, "1")
        self.wine.reg_set(folder, "1", r"C:\Scans\Menu")
        self.wine.reg_set(DEVICE, "Pages", 1)
        self.wine.reg_set(filing, "Unavailable", 1)
        try:
            self.start_quillet()
            self.wait_tray([ON_LINE], "the on-line icon")
            spy, commands = self.spy_commands("unavailable-template", 120)
            try:
                self.open_menu()
                self.choose(self.VK_DOWN, self.VK_DOWN, self.VK_RIGHT)
                self.handled_so_far()
                self.assertEqual(commands(), [], "the grayed entry ran nothing")
            finally:
                spy.kill()
                spy.wait()
            self.assertFalse(os.path.exists(self.wine.drive_c("Scans", "Menu")), "no job ran")
        finally:
            self.wine.reg_delete_value(filing, "Unavailable")
            self.wine.reg_set(DEVICE, "Pages", 3)
            if saved is not None:
                self.wine.reg_set(folder, "1", saved)

    def test_exit_asks_and_no_keeps_the_program_while_quit_does_not_ask(self):
        process = self.start_quillet()
        self.wine.ui("command", title=TITLE, id=EXIT)
        self.assertEqual(self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True, timeout_ms=30000),
                         "Quillet\nDo you want to quit Quillet?\n"
                         "The scanner buttons will not work until it is started again.")
        self.wine.ui("press", "No", title="Quillet", cls="#32770")
        self.handled_so_far()
        self.assertIsNone(process.poll())
        self.wait_tray([ON_LINE], "the icon still there")
        self.stop_quillet()
        self.wine.wait_exit(process)
        self.assertEqual(self.tray(), [], "the icon goes with the program")

    def test_a_missing_icon_file_hides_only_its_own_state(self):
        # The state whose icon file is missing shows no icon; the other
        # state's icon comes back each time the scanner changes to it.
        states = ("plug", "unplug", "plug", "unplug", "plug")
        for missing, shown in (("Connect.ico", {"plug": [], "unplug": [OFF_LINE]}),
                               ("Disconnect.ico", {"plug": [ON_LINE], "unplug": []})):
            with self.subTest(missing=missing):
                icon = program_folder(self.wine, PRODUCT, missing)
                os.rename(icon, icon + ".away")
                try:
                    self.start_quillet()
                    for state in states:
                        self.vscan(state)
                        self.wait_tray(shown[state], f"after vscan {state} without {missing}")
                finally:
                    self.stop_quillet()
                    self.wine.reg_set(DEVICE, CONNECTED, 1)
                    os.rename(icon + ".away", icon)

    def test_skipbtn_drops_the_buttons_but_follows_the_scanner(self):
        self.wine.reg_set(DEVICE, CONNECTED, 0)
        self.start_quillet("/SKIPBTN")
        self.wait_tray([OFF_LINE], "the off-line icon")
        spy, commands = self.spy_commands("skipbtn", 120)
        try:
            for state, icon in (("plug", ON_LINE), ("unplug", OFF_LINE), ("plug", ON_LINE)):
                self.vscan(state)
                self.wait_tray([icon], f"the icon after vscan {state}")
            self.vscan("press", "1")
            # The quit request comes after the press was handled: a command
            # the press made would be heard before it.
            self.stop_quillet()
            self.assertEqual(commands(), [f"WM_COMMAND {QUIT} 0", f"WM_COMMAND {EXIT} 0"])
        finally:
            spy.kill()
            spy.wait()

    def test_an_icon_notice_from_another_program_is_ignored(self):
        # The notice's lParam is an address in the tray instance's memory;
        # another program can only put a number there. Neither a sent nor a
        # posted one may be read.
        process = self.start_quillet()
        self.wait_tray([ON_LINE], "the on-line icon")
        for address in ("1", "0x12345678", "0xFFFFFFF0"):
            with self.subTest(address=address):
                self.assertEqual(self.wine.ui("send", APPLY_NOTIFICATION, str(ICON_NOTICE), address, title=TITLE),
                                 "0")
                self.wine.ui("post", APPLY_NOTIFICATION, str(ICON_NOTICE), address, title=TITLE)
        # The menu opens only after the notices posted before it were taken.
        self.open_menu()
        self.menu_keys(self.VK_ESCAPE)
        wait_until(lambda: self.open_menus() == 0, timeout=10, what="the menu to close")
        self.assertIsNone(process.poll(), "the tray instance runs on")
        self.assertEqual(self.listed(), BUTTONS)
        self.wait_tray([ON_LINE], "the icon still there")

    def test_pending_button_without_scanner_shows_message_15(self):
        self.wine.reg_set(DEVICE, CONNECTED, 0)
        # The box comes while the window is made, before it has its title.
        self.wine.start(program_folder(self.wine, PRODUCT, "Quillet.exe"), "/B", "1")
        self.assertEqual(self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True, timeout_ms=30000),
                         "Quillet\nThe scanner is not connected.\nConnect the scanner, switch it on and try again.")
        self.wine.ui("press", "OK", title="Quillet", cls="#32770")
        self.wait_tray([OFF_LINE], "the off-line icon")


class ButtonPressTest(TrayUser, unittest.TestCase):
    """The scanner's front-panel buttons: a press runs that button's job
    through its plug-in, with that button's settings."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-button-press"))
        cls.quillet = program_folder(cls.wine, PRODUCT, "Quillet.exe")
        cls.process = cls.wine.start(cls.quillet)
        cls.wine.ui("wait", title=TITLE, timeout_ms=30000)
        # Each button files into a folder of its own, with its own prefix.
        for button, kind, folder, prefix, entry in ((1, "filing", r"C:\Scans\One", "One", 2),
                                                    (4, "pdf", r"C:\Scans\Four", "Four", 5)):
            settings = f"{MANAGER}\\{kind}\\{button}"
            cls.wine.reg_set(settings + r"\Folder", "1", folder)
            cls.wine.reg_set(settings, "Date And Time", 0)
            cls.wine.reg_set(settings, "String Prefix", prefix)
            cls.wine.reg_set(settings + r"\Color", "Format", entry)

    @classmethod
    def tearDownClass(cls):
        cls.wine.run(cls.quillet, "/q", timeout=60)
        cls.wine.wait_exit(cls.process)

    def setUp(self):
        for folder in ("One", "Four"):
            shutil.rmtree(self.wine.drive_c("Scans", folder), ignore_errors=True)

    def tearDown(self):
        self.wine.reg_set(DEVICE, "Pages", 3)
        self.wine.reg_set(DEVICE, "Page Interval", 0)

    def press(self, button):
        result = self.wine.run(os.path.join(BIN, "vscan.exe"), "press", str(button))
        self.assertEqual(result.returncode, 0, result.stderr)

    def files(self, folder):
        path = self.wine.drive_c("Scans", folder)
        return sorted(os.listdir(path)) if os.path.isdir(path) else []

    def wait_job_done(self, folder, count):
        """Waits for COUNT files in the folder, and then until no more come."""
        wait_until(lambda: len(self.files(folder)) >= count, timeout=120, what=f"{count} files in {folder}")
        last, since = self.files(folder), time.monotonic()
        while time.monotonic() - since < 3:
            time.sleep(0.25)
            now = self.files(folder)
            if now != last:
                last, since = now, time.monotonic()

    def test_a_press_runs_that_buttons_job_with_its_settings(self):
        self.wine.reg_set(DEVICE, "Pages", 2)
        self.press(1)
        self.wait_job_done("One", 2)
        files = self.files("One")
        self.assertEqual(len(files), 2, files)
        for name in files:
            self.assertTrue(name.startswith("One") and name.endswith(".jpg"), name)
            kind = subprocess.run(["identify", "-format", "%m", self.wine.drive_c("Scans", "One", name)],
                                  capture_output=True, text=True)
            self.assertEqual(kind.stdout, "JPEG", kind.stderr)

        self.press(4)
        self.wait_job_done("Four", 1)
        pdfs = self.files("Four")
        self.assertEqual(len(pdfs), 1, pdfs)
        info = subprocess.run(["pdfinfo", self.wine.drive_c("Scans", "Four", pdfs[0])], capture_output=True,
                              text=True)
        self.assertRegex(info.stdout, r"Pages:\s+2\n")
        self.assertEqual(self.files("One"), files, "button 1's folder is left alone")

    def test_execute_runs_a_button_whose_plugin_is_ready(self):
        # "Execute" is the second entry; its submenu opens with "1) Scan to
        # File" selected. Readiness is asked each time the menu opens.
        filing = PLUGIN_SWITCHES + r"\filing"
        self.wine.reg_set(DEVICE, "Pages", 1)
        self.wine.reg_set(filing, "Not Ready", 1)
        spy, commands = self.spy_commands("not-ready", 120)
        try:
            self.open_menu()
            self.choose(self.VK_DOWN, self.VK_DOWN, self.VK_RIGHT)
            self.handled_so_far()
            self.assertEqual(commands(), [], "no job for a plug-in that is not ready")
            self.assertEqual(self.files("One"), [])
        finally:
            spy.kill()
            spy.wait()
            self.wine.reg_delete_value(filing, "Not Ready")
        self.open_menu()
        self.choose(self.VK_DOWN, self.VK_DOWN, self.VK_RIGHT)
        self.wait_job_done("One", 1)
        self.assertEqual(len(self.files("One")), 1)

    def test_a_scanner_unplugged_during_a_job_loses_no_page(self):
        # The job's scan is under way when the connection goes: the scanner
        # stops feeding, every page it delivered is saved, the icon turns
        # off-line, and once the scanner is back the buttons work again. The
        # scanner takes 300 ms a page, so that the unplugging comes while the
        # job still scans; its page log has a line for each page delivered.
        page_log = self.wine.drive_c("unplug-pages.log")
        if os.path.exists(page_log):
            os.remove(page_log)

        def delivered():
            if not os.path.exists(page_log):
                return []
            with open(page_log, errors="replace") as log:
                return [line for line in log if line.startswith("page ")]

        self.wine.reg_set(DEVICE, "Pages", 12)
        self.wine.reg_set(DEVICE, "Page Interval", 300)
        self.wine.reg_set(DEVICE, "Page Log", "C:\\unplug-pages.log")
        try:
            self.press(1)
            wait_until(lambda: self.files("One"), timeout=60, what="button 1's job saving")
            self.wine.run(os.path.join(BIN, "vscan.exe"), "unplug")
            self.wait_tray([OFF_LINE], "the off-line icon")
            self.assertIsNone(self.process.poll(), "the button manager runs on")
        finally:
            self.wine.run(os.path.join(BIN, "vscan.exe"), "plug")
            self.wine.reg_delete_value(DEVICE, "Page Log")
        self.wait_tray([ON_LINE], "the on-line icon")

        # The menu stays closed while a job runs: its opening shows that
        # button 1's job has ended.
        def menu_opens():
            self.tray_click(WM_RBUTTONUP)
            try:
                self.wine.ui("wait", cls="#32768", visible=True, timeout_ms=1000)
                return True
            except AssertionError:
                return False

        wait_until(menu_opens, timeout=120, what="button 1's job to end")
        self.menu_keys(self.VK_ESCAPE)
        wait_until(lambda: self.open_menus() == 0, timeout=10, what="the menu to close")
        self.wine.reg_set(DEVICE, "Pages", 1)
        self.press(4)
        self.wait_job_done("Four", 1)
        pages = delivered()
        # Whether the feed stopped before its twelfth page depends on when
        # the unplugging arrived; every page it delivered must be a file.
        self.assertGreaterEqual(len(pages), 1)
        self.assertEqual(len(self.files("One")), len(pages), "every delivered page was saved")

    def test_an_event_of_no_listed_button_does_nothing(self):
        # The buttons' commands lie beside the scanner utility (value 0), Exit
        # (-1), Quit (17) and the eject entries (19, 20); a fifth button, the
        # end of the Execute range (16) and any other value name no button
        # either. The spy hears every command the window takes; the press of
        # button 1 after them is handled only after all of them were.
        self.wine.reg_set(DEVICE, "Pages", 1)
        spy, commands = self.spy_commands("stray-events", 120)
        try:
            for value in (0, -1, 5, 16, 17, 18, 19, 20, 2147483647, -2147483648):
                result = self.wine.run(os.path.join(BIN, "vscan.exe"), "event", str(value))
                self.assertEqual(result.returncode, 0, result.stderr)
            self.press(1)
            self.wait_job_done("One", 1)
            self.assertEqual(commands(), [f"WM_COMMAND {EXECUTE_FIRST} 0"])
            self.assertEqual(len(self.files("One")), 1)
            self.assertIsNone(self.process.poll(), "the button manager runs on")
        finally:
            spy.kill()
            spy.wait()

    def test_a_press_while_a_job_runs_does_nothing(self):
        # A long job: the presses below come while its pages are still saved,
        # whatever the speed of the machine (the scanner takes 300 ms a page).
        self.wine.reg_set(DEVICE, "Pages", 20)
        self.wine.reg_set(DEVICE, "Page Interval", 300)
        self.press(1)
        wait_until(lambda: self.files("One"), timeout=60, what="button 1's job saving")
        self.press(1)
        self.press(4)
        self.wait_job_done("One", 20)
        self.assertEqual(len(self.files("One")), 20, "one job's pages only")
        self.assertEqual(self.files("Four"), [], "the press of button 4 during the job was dropped")
        # Once the job is done the buttons work again.
        self.wine.reg_set(DEVICE, "Pages", 1)
        self.press(4)
        self.wait_job_done("Four", 1)


class ButtonListTest(unittest.TestCase):
    """Registry layouts of buttons and templates, and what the list shows."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-button-list"))
        process = cls.wine.start(program_folder(cls.wine, PRODUCT, "Quillet.exe"))
        cls.wine.ui("wait", title=TITLE, timeout_ms=30000)
        cls.wine.run(program_folder(cls.wine, PRODUCT, "Quillet.exe"), "/q", timeout=60)
        cls.wine.wait_exit(process)

    def listed_after_start(self):
        quillet = program_folder(self.wine, PRODUCT, "Quillet.exe")
        process = self.wine.start(quillet)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        try:
            return self.wine.ui("items", title=TITLE, id=BUTTON_LIST).splitlines()
        finally:
            self.wine.run(quillet, "/q", timeout=60)
            self.wine.wait_exit(process)

    def button(self, n):
        return f"{MANAGER}\\Button\\{n}"

    def test_layouts(self):
        button4 = self.wine.reg_list(self.button(4))
        self.assertIsNotNone(button4)
        cases = [
            ("all four", {}, BUTTONS),
            ("no key 3: the list ends at 2", {"delete": [3]}, ["Scan to File", "Copy"]),
            ("State 0 takes no place", {"set": [(2, "State", 0)]}, ["Scan to File", "E-mail", "Scan to PDF"]),
            ("Application Type 0", {"set": [(1, "Application Type", 0)]}, ["Copy", "E-mail", "Scan to PDF"]),
            ("Application Type beyond the templates", {"set": [(4, "Application Type", 10)]},
             ["Scan to File", "Copy", "E-mail"]),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                saved = {}
                for n, value, data in change.get("set", []):
                    saved[(n, value)] = self.wine.reg_get(self.button(n), value)
                    self.wine.reg_set(self.button(n), value, data)
                for n in change.get("delete", []):
                    self.wine.reg_delete_key(self.button(n))
                try:
                    self.assertEqual(self.listed_after_start(), expected)
                finally:
                    for (n, value), data in saved.items():
                        self.wine.reg_set(self.button(n), value, data)
                    for n in change.get("delete", []):
                        self.wine.reg_set(self.button(n), "State", 1)
                        for value, data in (("Characteristic", 1), ("Application Type", 3),
                                            ("Button Text", "E-mail"), ("Text Editable", 1)):
                            self.wine.reg_set(self.button(n), value, data)

    def test_a_template_without_icon_moves_the_next_ones_up(self):
        # "Copy" is template 1; without its icon "Filing" becomes 1, so the
        # buttons of type 2 ("Copy" and "PDF" templates shift) still list, and
        # the button of type 9 is beyond the eight templates left.
        self.wine.reg_set(self.button(1), "Application Type", 9)
        self.wine.reg_delete_value(f"{MANAGER}\\copy", "Icon")
        try:
            self.assertEqual(self.listed_after_start(), ["Copy", "E-mail", "Scan to PDF"])
        finally:
            self.wine.reg_set(f"{MANAGER}\\copy", "Icon", "Copy.ico")
            self.wine.reg_set(self.button(1), "Application Type", 2)

    def test_plugins_that_refuse_or_are_unavailable(self):
        filing = PLUGIN_SWITCHES + r"\filing"
        # A plug-in that refuses to attach leaves its button out.
        self.wine.reg_set(filing, "Attach Fails", 1)
        try:
            self.assertEqual(self.listed_after_start(), BUTTONS[1:])
        finally:
            self.wine.reg_delete_value(filing, "Attach Fails")
        # An unavailable template keeps its button listed, but the first
        # button selected is the first whose template can be used.
        self.wine.reg_set(filing, "Unavailable", 1)
        try:
            quillet = program_folder(self.wine, PRODUCT, "Quillet.exe")
            process = self.wine.start(quillet)
            self.wine.ui("wait", title=TITLE, timeout_ms=30000)
            self.assertEqual(self.wine.ui("items", title=TITLE, id=BUTTON_LIST).splitlines(), BUTTONS)
            self.assertEqual(self.wine.ui("text", title=TITLE, id=1002), "Copy")
            self.wine.run(quillet, "/q", timeout=60)
            self.wine.wait_exit(process)
        finally:
            self.wine.reg_delete_value(filing, "Unavailable")

    def test_defaults_are_copied_once(self):
        settings = f"{MANAGER}\\filing\\1"
        self.assertIsNotNone(self.wine.reg_list(settings), "the first start copied the filing defaults for button 1")
        self.wine.reg_set(settings, "String Prefix", "Mine")
        self.listed_after_start()
        self.assertEqual(self.wine.reg_get(settings, "String Prefix"), "Mine")


if __name__ == "__main__":
    harness.main()

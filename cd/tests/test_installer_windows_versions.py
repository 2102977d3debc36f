"""No model found on prefixes set to Windows 7 and Windows XP: the driver
pre-installation with the stand-in "dpinst.exe" / "dpinst64.exe" and a fresh
instance, or the scanner-not-found message.

The stand-in driver installer logs which of its two names ran and writes
nothing to the registry, so the model's mark found afterwards is the one the
installer created (the key alone, without "INSTALLED")."""
import os
import unittest

import harness
from harness import ARCH, wait_until
from installer_cd import (SampleCd, fresh_prefix, clear_marks, has_key, leave_menu, mark_key, message_box, show_window,
                          start_install, wait_title, wait_until, window_titles)

TITLE_1000 = "Oskarin QuickScan 1000 Setup"
NAMES = ["QS-1000=QS1000", "QS-2000=QS2000", "QS-3000,QS-3000 DUPLEX=QS3000"]
NOT_FOUND = ["Scanner Not Found", "No Oskarin scanner was found.",
             "Connect the scanner, switch it on and start the installation again."]
# Windows 7 on a 64-bit system has an OS code of 20000 or more: the 64-bit driver installer.
DPINST, OTHER_DPINST = ("dpinst64.exe", "dpinst.exe") if ARCH == "x64" else ("dpinst.exe", "dpinst64.exe")


class Windows7Test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-win7", "win7"))

    def setUp(self):
        clear_marks(self.wine)
        self.cd = SampleCd(self.id().split(".")[-1])
        self.cd.model_ini(models=["QS-1000"], names=NAMES)

    def tearDown(self):
        self.wine.stop_processes()

    def dpinst_log(self):
        return self.cd.read("dpinst.log") or ""

    def assert_ran_once(self, args):
        """The driver installer for this system's width ran once, with `args`."""
        log = self.dpinst_log()
        self.assertEqual(log.count("program="), 1, log)
        self.assertIn(f"program={DPINST}|args={args}|", log)
        self.assertNotIn(f"program={OTHER_DPINST}|", log)

    def assert_mark_created_by_the_installer(self):
        self.assertTrue(has_key(self.wine, mark_key("QS-1000")))
        self.assertIsNone(self.wine.reg_get(mark_key("QS-1000"), "INSTALLED"),
                          "the installer creates the key alone; the stand-in wrote nothing")

    def leave_fresh_instance(self):
        wait_title(self.wine, TITLE_1000, timeout_ms=30000)
        self.wine.ui("command", title=TITLE_1000, id=1005)
        self.wine.ui("press", "OK", title=TITLE_1000, cls="#32770", visible=True)
        self.wine.ui("gone", title=TITLE_1000, timeout_ms=20000)

    def assert_no_fresh_instance(self, why):
        # A fresh instance is an installer process that stays until its user
        # leaves it: none may be left once the first has ended.
        wait_until(lambda: not self.wine.running("install.exe"), timeout=30, what=f"no installer running ({why})")
        self.assertNotIn(TITLE_1000, window_titles(self.wine), why)

    def test_single_model_preinstalls_the_driver_and_starts_afresh(self):
        first = start_install(self.wine, self.cd)
        self.assertEqual(self.wine.wait_exit(first, timeout=60), 0)
        self.assert_ran_once("/q /SA")  # a catalogue lies in the current folder
        self.assert_mark_created_by_the_installer()
        # The fresh instance finds the model by that mark and opens its menu.
        self.leave_fresh_instance()
        self.assertEqual(self.dpinst_log().count("program="), 1, "the fresh instance found the model")

    def test_without_a_catalogue_the_switch_is_sa_alone(self):
        os.remove(os.path.join(self.cd.path, "Oskarin.cat"))
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assert_ran_once("/SA")
        self.assert_mark_created_by_the_installer()
        self.leave_fresh_instance()

    def test_dpinst_cmdline_and_nothing_installed(self):
        text = self.cd.read("Model.ini").replace("DPINST CMDLINE=", "DPINST CMDLINE=/fail /path .")
        self.cd.write("Model.ini", text)
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assert_ran_once("/fail /path .")
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")))
        self.assert_no_fresh_instance("no fresh instance after 0x80000000")

    def test_a_driver_installer_that_cannot_start_installed_nothing(self):
        with open(os.path.join(self.cd.path, DPINST), "wb") as f:
            f.write(b"This is no program.\r\n")
        first = start_install(self.wine, self.cd)
        self.assertEqual(self.wine.wait_exit(first, timeout=60), 0)
        self.assertEqual(self.dpinst_log(), "")
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")), "no mark without a run of the driver installer")
        self.assert_no_fresh_instance("no fresh instance without a run of the driver installer")

    def test_a_window_titled_alike_but_in_another_case_is_no_running_installer(self):
        show_window(self.wine, self.cd, TITLE_1000.lower())
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assert_ran_once("/q /SA")
        self.assert_mark_created_by_the_installer()
        self.leave_fresh_instance()

    def test_a_running_installer_with_the_exact_title_gets_no_second_one(self):
        setup = show_window(self.wine, self.cd, TITLE_1000)
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assert_ran_once("/q /SA")
        self.assert_mark_created_by_the_installer()
        wait_until(lambda: not self.wine.running("install.exe"), timeout=30, what="no installer running")
        windows = self.wine.ui("list")
        self.assertNotIn(f"\t#32770\t1\t{TITLE_1000}", windows, "no fresh instance beside a window with its title")
        self.assertIsNone(setup.poll(), "the window with the installer's title stayed open:\n" + windows)

    def test_a_named_model_is_found_without_the_driver_installer(self):
        process = start_install(self.wine, self.cd, "QS-1000")
        self.wine.ui("wait", title="Start", cls="ExplorerWClass", visible=True, timeout_ms=20000)
        self.wine.ui("close", title="Start", cls="ExplorerWClass")
        wait_title(self.wine, TITLE_1000)
        self.assertEqual(self.dpinst_log(), "")
        self.assertEqual(leave_menu(self.wine, TITLE_1000, process), 0)


class WindowsXpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-winxp", "winxp64" if ARCH == "x64" else "winxp"))

    def setUp(self):
        clear_marks(self.wine)
        self.cd = SampleCd(self.id().split(".")[-1])
        self.cd.model_ini(models=["QS-1000"], names=NAMES)

    def tearDown(self):
        self.wine.stop_processes()

    def test_no_model_shows_the_scanner_not_found_box(self):
        process = start_install(self.wine, self.cd)
        self.assertEqual(message_box(self.wine, "Scanner Not Found"), NOT_FOUND)
        self.wine.screenshot("Scanner Not Found", "installer-scanner-not-found")
        self.wine.ui("press", "OK", title="Scanner Not Found", cls="#32770", visible=True)
        self.assertEqual(self.wine.wait_exit(process), 0)
        self.assertIsNone(self.cd.read("dpinst.log"), "no driver installer outside Windows 7")
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")))

    def test_a_second_start_closes_the_left_over_box(self):
        first = start_install(self.wine, self.cd)
        message_box(self.wine, "Scanner Not Found")
        second = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=30)
        message_box(self.wine, "Scanner Not Found")
        self.wine.ui("press", "OK", title="Scanner Not Found", cls="#32770", visible=True)
        self.wine.wait_exit(second)

    def test_a_window_titled_alike_but_in_another_case_is_not_closed(self):
        show_window(self.wine, self.cd, "scanner not found")
        process = start_install(self.wine, self.cd)
        # The left-over box is closed before the new one is shown.
        self.assertEqual(message_box(self.wine, "Scanner Not Found"), NOT_FOUND)
        self.wine.ui("wait", title="scanner not found", visible=True, timeout_ms=2000)
        self.wine.ui("press", "OK", title="Scanner Not Found", cls="#32770", visible=True)
        self.assertEqual(self.wine.wait_exit(process), 0)
        self.wine.ui("wait", title="scanner not found", visible=True, timeout_ms=2000)

    def test_a_lower_case_command_line_detects_and_creates_every_mark(self):
        self.cd.model_ini(models=["QS-1000", "QS-2000"], names=NAMES)
        process = start_install(self.wine, self.cd, "qs-1000")
        self.assertEqual(message_box(self.wine, "Scanner Not Found"), NOT_FOUND)
        self.wine.ui("press", "OK", title="Scanner Not Found", cls="#32770", visible=True)
        self.wine.wait_exit(process)
        wait_until(lambda: has_key(self.wine, mark_key("QS-1000")) and has_key(self.wine, mark_key("QS-2000")),
                   what="every defined model's mark")


if __name__ == "__main__":
    harness.main()

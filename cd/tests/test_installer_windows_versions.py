"""No model found on prefixes set to Windows 7 and
Windows XP: the driver pre-installation with the stand-in "dpinst.exe" /
"dpinst64.exe" and a fresh instance, or the scanner-not-found message."""
import os
import time
import unittest

from harness import ARCH, Wine, wait_until
from installer_cd import (SampleCd, fresh_prefix, clear_marks, has_key, leave_menu, mark_key, message_box, start_install,
                          wait_title, window_titles)

TITLE_1000 = "Oskarin QuickScan 1000 Setup"
NAMES = ["QS-1000=QS1000", "QS-2000=QS2000", "QS-3000,QS-3000 DUPLEX=QS3000"]
NOT_FOUND = ["Scanner Not Found", "No Oskarin scanner was found.",
             "Connect the scanner, switch it on and start the installation again."]
DPINST = "dpinst64.exe" if ARCH == "x64" else "dpinst.exe"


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

    def test_single_model_preinstalls_the_driver_and_starts_afresh(self):
        first = start_install(self.wine, self.cd)
        self.assertEqual(self.wine.wait_exit(first, timeout=60), 0)
        log = self.dpinst_log()
        self.assertIn("args=/q /SA|", log, "a catalogue lies in the current folder")
        self.assertEqual(log.count("args="), 1)
        self.assertTrue(has_key(self.wine, mark_key("QS-1000")))
        self.assertEqual(self.wine.reg_query(mark_key("QS-1000"), "INSTALLED"), "0x1")
        # The fresh instance finds the model and opens its menu.
        wait_title(self.wine, TITLE_1000, timeout_ms=30000)
        self.wine.ui("command", title=TITLE_1000, id=1005)
        self.wine.ui("press", "OK", title=TITLE_1000, cls="#32770", visible=True)
        self.wine.ui("gone", title=TITLE_1000, timeout_ms=20000)
        self.assertEqual(self.dpinst_log().count("args="), 1, "the fresh instance found the model")

    def test_without_a_catalogue_the_switch_is_sa_alone(self):
        os.remove(os.path.join(self.cd.path, "Oskarin.cat"))
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assertIn("args=/SA|", self.dpinst_log())
        wait_title(self.wine, TITLE_1000, timeout_ms=30000)
        self.wine.ui("command", title=TITLE_1000, id=1005)
        self.wine.ui("press", "OK", title=TITLE_1000, cls="#32770", visible=True)
        self.wine.ui("gone", title=TITLE_1000, timeout_ms=20000)

    def test_dpinst_cmdline_and_nothing_installed(self):
        text = self.cd.read("Model.ini").replace("DPINST CMDLINE=", "DPINST CMDLINE=/fail /path .")
        self.cd.write("Model.ini", text)
        first = start_install(self.wine, self.cd)
        self.wine.wait_exit(first, timeout=60)
        self.assertIn("args=/fail /path .|", self.dpinst_log())
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")))
        time.sleep(3)
        self.assertNotIn(TITLE_1000, window_titles(self.wine), "no fresh instance after 0x80000000")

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

    def test_a_lower_case_command_line_detects_and_creates_every_mark(self):
        self.cd.model_ini(models=["QS-1000", "QS-2000"], names=NAMES)
        process = start_install(self.wine, self.cd, "qs-1000")
        self.assertEqual(message_box(self.wine, "Scanner Not Found"), NOT_FOUND)
        self.wine.ui("press", "OK", title="Scanner Not Found", cls="#32770", visible=True)
        self.wine.wait_exit(process)
        wait_until(lambda: has_key(self.wine, mark_key("QS-1000")) and has_key(self.wine, mark_key("QS-2000")),
                   what="every defined model's mark")


if __name__ == "__main__":
    unittest.main()

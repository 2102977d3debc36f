"""The harness itself: the UI driver's serve mode as the harness uses it (one
driver process for a prefix, registry reads and writes with their types, a
missing value told apart from a failure, a driver that dies or hangs
replaced), and prefixes that leave nothing running on any path."""
import os
import re
import unittest

import harness
from harness import DriverGone, UiError, Wine

KEY = r"HKCU\Software\Quillet Tests\Driver"


def reg_exe_query(wine, key, value):
    """The value as reg.exe prints it (the harness's answer before the driver served it)."""
    result = wine.run("reg", "query", key, "/v", value)
    for line in result.stdout.splitlines():
        parts = re.split(r"\s{4}", line.strip(), maxsplit=2)
        if len(parts) >= 2 and parts[0].lower() == value.lower():
            return parts[2] if len(parts) == 3 else ""
    return None


class ServeModeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("driver"))

    def setUp(self):
        self.wine.reg_delete_key(KEY)

    def driver_pid(self):
        return self.wine._prefix.driver.process.pid

    def test_values_keep_their_types(self):
        values = {
            "Text": "Scan to File",
            "Other letters": "Dialogbeispiel \u00e4\u00f6\u00fc \u00df",
            "Tabs and lines": "a\tb\nc\\d",
            "Empty": "",
            "Number": 4294967295,
            "Negative": -2,
            "Bytes": bytes(range(256)),
            "No bytes": b"",
            "List": ["one", "two words"],
        }
        for name, value in values.items():
            self.wine.reg_set(KEY, name, value)
        for name, value in values.items():
            with self.subTest(name=name):
                expected = value & 0xFFFFFFFF if isinstance(value, int) else value
                self.assertEqual(self.wine.reg_get(KEY, name), expected)
        self.wine.reg_set(KEY, "Big", 1 << 40, kind="REG_QWORD")
        self.assertEqual(self.wine.reg_get(KEY, "Big"), 1 << 40)
        self.wine.reg_set(KEY, "Path", "%SystemRoot%\\x", kind="REG_EXPAND_SZ")
        self.assertEqual(self.wine.reg_get(KEY, "Path"), "%SystemRoot%\\x")
        self.wine.reg_set(KEY, "", "default value")
        self.assertEqual(self.wine.reg_get(KEY, ""), "default value")

    def test_what_is_written_reads_alike_through_reg_exe(self):
        # (value, how reg.exe prints it)
        values = {"Text": ("Button Configuration (Oskarin Scanner)", "Button Configuration (Oskarin Scanner)"),
                  "Dword": (0x4B, "0x4b"), "Zero": (0, "0x0"),
                  "Binary": (bytes.fromhex("0200000003000000"), "0200000003000000"), "Spaced  name": ("x  y", "x  y")}
        for name, (value, _) in values.items():
            self.wine.reg_set(KEY, name, value)
        for name, (value, printed) in values.items():
            with self.subTest(name=name):
                self.assertEqual(self.wine.reg_get(KEY, name), value)
                self.assertEqual(reg_exe_query(self.wine, KEY, name), printed)

    def test_missing_is_an_answer_and_a_failure_is_not(self):
        self.assertIsNone(self.wine.reg_get(KEY, "Nothing"), "no key")
        self.wine.reg_set(KEY, "Something", 1)
        self.assertIsNone(self.wine.reg_get(KEY, "Nothing"), "no value")
        with self.assertRaises(AssertionError):
            self.wine.reg_get(r"NOWHERE\Software", "Nothing")
        with self.assertRaises(AssertionError):
            self.wine.reg_set(KEY, "Odd", "zz", kind="REG_BINARY")
        self.assertTrue(self.wine.reg_delete_value(KEY, "Something"))
        self.assertFalse(self.wine.reg_delete_value(KEY, "Something"))
        self.assertTrue(self.wine.reg_delete_key(KEY))
        self.assertFalse(self.wine.reg_delete_key(KEY))
        self.assertFalse(self.wine.reg_has_key(KEY))

    def test_keys_are_listed_made_and_deleted_with_what_is_below(self):
        self.wine.reg_set(KEY + r"\A\Deep", "x", 1)
        self.wine.reg_create_key(KEY + r"\B")
        self.wine.reg_set(KEY, "v", "1")
        self.assertEqual(self.wine.reg_list(KEY), (["A", "B"], ["v"]))
        self.assertTrue(self.wine.reg_has_key(KEY + r"\B"))
        self.assertTrue(self.wine.reg_delete_key(KEY + r"\A"))
        self.assertEqual(self.wine.reg_list(KEY), (["B"], ["v"]))
        self.assertIsNone(self.wine.reg_list(KEY + r"\A"))

    def test_one_driver_serves_every_request(self):
        self.wine.ui("list")
        pid = self.driver_pid()
        for i in range(50):
            self.wine.reg_set(KEY, "n", i)
            self.assertEqual(self.wine.reg_get(KEY, "n"), i)
        self.wine.ui("wait", cls="Shell_TrayWnd")
        self.assertEqual(self.driver_pid(), pid)

    def test_a_driver_that_died_is_replaced_and_one_that_hangs_is_ended(self):
        self.wine.ui("list")
        process = self.wine._prefix.driver.process
        process.kill()
        process.wait()
        self.wine.reg_set(KEY, "after", 1)
        self.assertNotEqual(self.driver_pid(), process.pid)
        with self.assertRaises(DriverGone):
            self.wine._driver("wait", "--title", "Never There", "--timeout", "20000", timeout=1)
        self.assertEqual(self.wine.reg_get(KEY, "after"), 1)

    def test_window_failures_keep_their_reason(self):
        with self.assertRaises(UiError) as caught:
            self.wine.ui("wait", title="No Such Window", timeout_ms=200)
        self.assertIn('no window titled "No Such Window" within 200 ms', str(caught.exception))
        with self.assertRaises(UiError) as caught:
            self.wine.ui("click", title="No Such Window", timeout_ms=200)
        self.assertNotIsInstance(caught.exception, DriverGone)


def processes_of(prefix):
    """The processes running in a prefix (its wineserver and programs)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if b"WINEPREFIX=" + prefix.encode() + b"\0" in environ.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


class TearDownTest(unittest.TestCase):
    def test_leaving_the_context_ends_everything_of_the_prefix(self):
        with Wine.fresh("context") as wine:
            display = wine.display.pid
            wine.start(os.path.join(harness.BIN, "dialog_sample.exe"))
            wine.ui("wait", title="Dialog Sample")
            self.assertTrue(processes_of(wine.prefix))
        self.assertEqual(processes_of(wine.prefix), [])
        self.assertFalse(os.path.exists(f"/proc/{display}"), "the prefix's X server ended")

    def test_a_set_up_class_that_fails_leaves_nothing_running(self):
        started = {}

        class Broken(unittest.TestCase):
            @classmethod
            def setUpClass(cls):
                cls.wine = cls.enterClassContext(Wine.fresh("broken-set-up"))
                started.update(prefix=cls.wine.prefix, display=cls.wine.display.pid)
                raise RuntimeError("the set-up fails after its prefix started")

            def test_never_runs(self):
                pass

        # A result of its own: this script's outcome is not touched.
        result = unittest.TestResult()
        unittest.defaultTestLoader.loadTestsFromTestCase(Broken).run(result)
        self.assertEqual(len(result.errors), 1)
        self.assertIn("the set-up fails", result.errors[0][1])
        self.assertEqual(processes_of(started["prefix"]), [])
        self.assertFalse(os.path.exists(f"/proc/{started['display']}"), "the prefix's X server ended")


if __name__ == "__main__":
    harness.main()

"""The counter monitor, run for real in a prefix with the virtual scanner."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import harness
from harness import BIN, Wine, test_folder, to_windows_path, wait_until
from product import (DEVICE, IMAGE_LIBRARY_DLL, PRODUCT, PRODUCT_NAME, SCANHOST, TALLYVANE_EXE, installed_prefix,
                     program_folder as installed_folder, settings_key)

CAPTION = "Tallyvane"
REFLECTION, ADF, SHEETFED = 0, 3, 4
BW = 0
RED, BLACK = "#FF0000", "#000000"


def program_folder(name, *files):
    """A folder holding the monitor and the given files of the build."""
    folder = test_folder("programs", name)
    os.makedirs(folder)
    shutil.copy(os.path.join(BIN, TALLYVANE_EXE), folder)
    for file in files:
        shutil.copy(os.path.join(BIN, file), folder)
    return os.path.join(folder, TALLYVANE_EXE)


def colour_counts(png):
    """How many pixels of each colour a picture has, by "#RRGGBB"."""
    histogram = subprocess.run(["convert", png, "-format", "%c", "histogram:info:-"],
                               check=True, capture_output=True, text=True).stdout
    counts = {}
    for line in histogram.splitlines():
        match = re.match(r"\s*(\d+):.*?(#[0-9A-Fa-f]{6})", line)
        if match:
            counts[match.group(2).upper()] = counts.get(match.group(2).upper(), 0) + int(match.group(1))
    return counts


class MissingLibraryTest(unittest.TestCase):
    def setUp(self):
        self.wine = Wine()

    def tearDown(self):
        self.wine.stop_processes()

    def test_without_the_library_asks_for_reinstalling_and_ends(self):
        process = self.wine.start(program_folder("no-library"))
        self.assertEqual(self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True).split("\n"),
                         [CAPTION, "Reinstall!"])
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
        self.wine.wait_exit(process)

    def test_texts_come_from_the_resource_library(self):
        process = self.wine.start(program_folder("german", os.path.join("tallyvane-de", "TallyvaneRes.dll")))
        self.assertIn("Bitte neu installieren!", self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True))
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
        self.wine.wait_exit(process)


class VirtualScannerTest(unittest.TestCase):
    """Each test sets up the simulated device in a prefix of its own class."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("tallyvane"))
        cls.program = program_folder("with-scanner", "ScanAdvanced.dll")

    def setUp(self):
        self.wine.reg_delete_key(DEVICE)
        self.device(Connected=1, Sources=0x09)  # flatbed and document feeder
        self.counters(REFLECTION, Flags=1, Total=10, Scan=4999, **{"Scan Proposal": 5000})
        self.counters(ADF, Flags=7, Total=1234, Pad=4999, Roller=5000,
                      **{"Pad Proposal": 5000, "Roller Proposal": 5000})

    def tearDown(self):
        # Closed as a user does; a killed process can leave the prefix unsettled.
        for process in self.wine.processes:
            if process.poll() is None:
                try:
                    self.wine.ui("press", "OK", title=CAPTION, has=1001, timeout_ms=3000)
                    process.wait(timeout=10)
                except Exception:
                    pass
        self.wine.stop_processes()

    def device(self, **values):
        for name, value in values.items():
            self.wine.reg_set(DEVICE, name, value)

    def counters(self, source, **values):
        for name, value in values.items():
            self.wine.reg_set(f"{DEVICE}\\Counters\\{source}", name, value)

    def device_counter(self, source, name):
        return self.wine.reg_get(f"{DEVICE}\\Counters\\{source}", name)

    def start_monitor(self):
        process = self.wine.start(self.program)
        self.wine.ui("wait", title=CAPTION, cls="#32770", visible=True, timeout_ms=20000)
        return process

    def text(self, control_id):
        return self.wine.ui("text", title=CAPTION, has=1001, id=control_id)

    def visible(self, control_id):
        for line in self.wine.ui("controls", title=CAPTION, has=1001).split("\n"):
            fields = line.split("\t")
            if fields[0] == str(control_id):
                return fields[2] == "1"
        raise AssertionError(f"no control {control_id}")

    def status_colours(self, control_id):
        png = self.wine.screenshot(CAPTION, f"tallyvane_status_{control_id}", has=1001, id=control_id)
        return colour_counts(png)

    def scan(self, source, pages):
        """Scans through the virtual scanner's scan library, as the button manager does."""
        self.device(Pages=pages, Width=200, Height=300)
        out = tempfile.mkdtemp(prefix="tallyvane-scan-")
        try:
            result = self.wine.run(SCANHOST, "scan", to_windows_path(IMAGE_LIBRARY_DLL), to_windows_path(out),
                                   str(source), str(BW), "100")
        finally:
            shutil.rmtree(out, ignore_errors=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("result 1", result.stdout)

    def failure_message(self):
        process = self.wine.start(self.program)
        text = self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True).split("\n")
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
        self.wine.wait_exit(process)
        return text[1:]

    def test_no_scanner_and_no_counted_source_are_reported(self):
        self.device(Connected=0)
        self.assertEqual(self.failure_message(), ["Scanner Not Found!"])
        self.device(Connected=1)
        self.counters(REFLECTION, Flags=0)
        self.counters(ADF, Flags=0)
        self.assertEqual(self.failure_message(), ["This Application NOT Support this scanner model."])

    def test_flatbed_and_feeder_give_two_tabs_and_the_feeder_page_waits_for_its_tab(self):
        self.start_monitor()
        self.assertEqual(self.wine.ui("tabs", title=CAPTION, has=1001, id=1001).split("\n"), ["Reflection", "ADF"])
        self.assertTrue(self.visible(1003))
        self.assertFalse(self.visible(1008))
        self.assertEqual(self.text(1002), "10")
        self.assertEqual(self.text(1003), "4999")
        self.assertEqual(self.text(1005), "5000")
        self.assertEqual(self.text(1007), "Normal")

        self.wine.ui("tab", "1", title=CAPTION, has=1001, id=1001)
        wait_until(lambda: self.visible(1008), what="the ADF page")
        self.assertFalse(self.visible(1003))
        self.assertEqual([self.text(i) for i in (1002, 1012, 1014, 1008, 1009)],
                         ["1234", "4999", "5000", "5000", "5000"])
        self.assertEqual(self.text(1011), "Normal")
        self.assertEqual(self.text(1010), "Pick Roller Alarm")
        self.wine.screenshot(CAPTION, "tallyvane_adf_alarm", has=1001)

        # The texts are known; their painting comes with the page's next
        # paint, so the frames are looked at until the drawn text shows.
        def painted():
            roller, pad = self.status_colours(1010), self.status_colours(1011)
            return (roller, pad) if roller.get(RED) and pad.get(BLACK) else None
        roller, pad = wait_until(painted, timeout=15, interval=0.5, what="both status texts drawn")
        self.assertNotIn(BLACK, roller, "the alarm is drawn in red only")
        self.assertNotIn(RED, pad, "\"Normal\" is drawn in black")

    def test_counts_follow_the_device_within_a_second_or_two(self):
        self.start_monitor()
        self.counters(REFLECTION, Total=11, Scan=5000)
        wait_until(lambda: self.text(1003) == "5000", timeout=5, what="the new count")
        self.assertEqual(self.text(1002), "11")
        wait_until(lambda: self.text(1007) == "Scan Counter Alarm!", timeout=5, what="the alarm")

    def test_a_scan_raises_the_counts_shown(self):
        def shown(*ids):
            return [self.text(i) for i in ids]
        self.start_monitor()
        self.scan(REFLECTION, 2)
        wait_until(lambda: shown(1002, 1003, 1007) == ["12", "5001", "Scan Counter Alarm!"], timeout=10,
                   what="the flatbed's counts after two pages")

        self.wine.ui("tab", "1", title=CAPTION, has=1001, id=1001)
        wait_until(lambda: self.visible(1008), what="the ADF page")
        self.scan(ADF, 3)
        wait_until(lambda: shown(1002, 1012, 1008, 1011) == ["1237", "5002", "5003", "Pad ASSY Alarm"], timeout=10,
                   what="the feeder's counts after three pages")

    def test_a_proposal_of_0_always_alarms(self):
        self.counters(REFLECTION, Scan=0, **{"Scan Proposal": 0})
        self.start_monitor()
        self.assertEqual(self.text(1005), "0")
        self.assertEqual(self.text(1007), "Scan Counter Alarm!")

    def test_reset_asks_first_and_cancel_changes_nothing(self):
        self.start_monitor()
        self.wine.ui("click", title=CAPTION, has=1001, id=1004)
        box = self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True)
        self.assertIn("Scan Counter will be reset to 0.", box)
        self.wine.ui("press", "Cancel", title=CAPTION, cls="#32770")
        self.assertEqual(self.device_counter(REFLECTION, "Scan"), 4999)
        self.assertEqual(self.text(1003), "4999")

        self.wine.ui("click", title=CAPTION, has=1001, id=1004)
        self.wine.ui("press", "OK", title=CAPTION, cls="#32770", visible=True)
        wait_until(lambda: self.text(1003) == "0", what="the count shown as 0")
        self.assertEqual(self.device_counter(REFLECTION, "Scan"), 0)

    def test_feeder_pad_reset_asks_and_sheet_feeder_reset_does_not(self):
        self.device(Sources=0x18)  # document feeder and sheet feeder
        self.counters(SHEETFED, Flags=1, Total=77, Scan=70, **{"Scan Proposal": 100})
        self.start_monitor()
        self.assertEqual(self.wine.ui("tabs", title=CAPTION, has=1001, id=1001).split("\n"), ["Sheetfed", "ADF"])
        self.wine.ui("click", title=CAPTION, has=1001, id=1004)
        wait_until(lambda: self.text(1003) == "0", what="the sheet feeder count shown as 0")
        self.assertEqual(self.device_counter(SHEETFED, "Scan"), 0)

        self.wine.ui("tab", "1", title=CAPTION, has=1001, id=1001)
        wait_until(lambda: self.visible(1013), what="the ADF page")
        # Each maintenance counter asks with its own text and resets only itself.
        for button, text, reset, kept in [(1013, "Pad Counter will be reset to 0.", "Pad", ("Roller", 5000)),
                                          (1015, "Roller Counter will be reset to 0.", "Roller", ("Total", 1234))]:
            self.wine.ui("click", title=CAPTION, has=1001, id=button)
            self.assertIn(text, self.wine.ui("msgbox", title=CAPTION, cls="#32770", visible=True))
            self.wine.ui("press", "OK", title=CAPTION, cls="#32770")
            wait_until(lambda: self.device_counter(ADF, reset) == 0, what=f"the {reset} counter reset")
            self.assertEqual(self.device_counter(ADF, kept[0]), kept[1])

        # Back on the first tab its page shows again, and the hidden one goes.
        self.wine.ui("tab", "0", title=CAPTION, has=1001, id=1001)
        wait_until(lambda: self.visible(1004) and not self.visible(1013), what="the sheet feeder page again")


class InstalledProductTest(unittest.TestCase):
    """The monitor as the product set-up installs it, with its product settings."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("tallyvane-installed"))
        cls.program = installed_folder(cls.wine, PRODUCT, TALLYVANE_EXE)

    def window_count(self):
        return self.wine.ui("list").count("\t" + CAPTION)

    def test_copies_started_together_leave_one_window(self):
        # Two starts at the same moment must not both find the product's lock
        # free; rounds, since the two starts interleave differently each time.
        for round_number in range(5):
            copies = [self.wine.start(self.program), self.wine.start(self.program)]
            self.wine.ui("wait", title=CAPTION, has=1001, visible=True, timeout_ms=20000)
            ended = wait_until(lambda: [copy for copy in copies if copy.poll() is not None], timeout=30,
                               what=f"one of two copies ending (round {round_number})")
            self.assertEqual([copy.returncode for copy in ended], [0], f"round {round_number}")
            self.assertEqual(self.window_count(), 1, f"round {round_number}")
            self.wine.ui("press", "OK", title=CAPTION, has=1001)
            for copy in copies:
                self.wine.wait_exit(copy)

    def test_the_longest_product_name_still_lets_the_monitor_run(self):
        # With its suffix the name is longer than a lock name may be: no lock,
        # but the monitor runs, as without a product name.
        settings = settings_key(PRODUCT)
        original = self.wine.reg_get(settings, PRODUCT_NAME)
        self.wine.reg_set(settings, PRODUCT_NAME, "n" * 259)
        try:
            process = self.wine.start(self.program)
            self.wine.ui("wait", title=CAPTION, has=1001, visible=True, timeout_ms=20000)
            self.wine.ui("press", "OK", title=CAPTION, has=1001)
            self.assertEqual(self.wine.wait_exit(process), 0)
        finally:
            self.wine.reg_set(settings, PRODUCT_NAME, original)

    def test_a_second_start_shows_no_second_window(self):
        first = self.wine.start(self.program)
        self.wine.ui("wait", title=CAPTION, has=1001, visible=True, timeout_ms=20000)
        second = self.wine.start(self.program)
        self.assertEqual(self.wine.wait_exit(second), 0)
        self.assertEqual(self.window_count(), 1)
        self.wine.ui("press", "OK", title=CAPTION, has=1001)
        self.wine.wait_exit(first)


if __name__ == "__main__":
    harness.main()

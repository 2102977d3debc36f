"""The virtual scanner driven as the hardware: vscan.exe against scanhost.exe,
which loads Scan.dll, ScanAdvanced.dll and the Image Library as the button
manager and the monitor do. Saved pages are read back by tiffinfo."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

import harness
from harness import LineReader, Wine, to_windows_path
from product import (CONNECTED, DEVICE as DEVICE_KEY, IMAGE_LIBRARY_DLL as IMAGE_LIBRARY, LAST_END_OF_SCAN,
                     LAST_SCAN_SETTINGS, SCANHOST, VSCAN)
ADF, SHEETFED = 3, 4
BW, GRAY, COLOR = 0, 1, 2


class VirtualScannerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("virtual_scanner"))

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vscan-")
        self.reset_device()

    def tearDown(self):
        self.wine.stop_processes()
        shutil.rmtree(self.scratch, ignore_errors=True)

    # helpers

    def reset_device(self):
        """Back to a device key with every value at its default, and no pages saved."""
        self.wine.reg_delete_key(DEVICE_KEY)
        for name in os.listdir(self.scratch):
            path = os.path.join(self.scratch, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)

    def vscan(self, *args):
        return self.wine.run(VSCAN, *args)

    def set(self, name, value):
        result = self.vscan("set", name, str(value))
        self.assertEqual(result.returncode, 0, result.stderr)

    def host(self, *args):
        process = self.wine.start(SCANHOST, *args)
        return process, LineReader(process)

    def binary_value(self, name):
        data = self.wine.reg_get(DEVICE_KEY, name)
        return data if isinstance(data, bytes) else None

    def scan(self, source, mode, resolution, stop=None):
        """Scans through scanhost; the delivered pages' header values and the scan's result."""
        args = ["scan", to_windows_path(IMAGE_LIBRARY), to_windows_path(self.scratch), str(source), str(mode),
                str(resolution)] + ([str(stop)] if stop else [])
        result = self.wine.run(SCANHOST, *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        pages = [line.split()[1:] for line in result.stdout.splitlines() if line.startswith("page ")]
        outcome = [line for line in result.stdout.splitlines() if line.startswith("result ")]
        self.assertNotIn("save failed", result.stdout)
        self.refused = [line.split()[2] for line in result.stdout.splitlines() if line.startswith("save refused ")]
        return [tuple(int(v) for v in page[1:5]) for page in pages], outcome[0]

    def tiff_page(self, path):
        """Width, height, bits per pixel and dots per inch of a saved page, as tiffinfo reads them."""
        info = subprocess.run(["tiffinfo", path], check=True, capture_output=True, text=True).stdout
        width, height = map(int, re.search(r"Image Width: (\d+) Image Length: (\d+)", info).groups())
        resolution = re.search(r"Resolution: ([\d.]+), [\d.]+ pixels/inch", info).group(1)
        bits = int(re.search(r"Bits/Sample: (\d+)", info).group(1))
        samples = int(re.search(r"Samples/Pixel: (\d+)", info).group(1))
        return width, height, bits * samples, round(float(resolution))

    def saved_pages(self):
        return sorted((f for f in os.listdir(self.scratch) if f.endswith(".tif")),
                      key=lambda f: int(re.sub(r"\D", "", f)))

    # the hardware

    def test_events_reach_the_thread_that_initialised_the_library(self):
        process, out = self.host("listen", "4")
        self.assertEqual(out.next(), "connection 1")
        self.assertEqual(out.next(), "ready")

        result = self.vscan("unplug")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(out.next(), "event 1 0 same-thread")
        self.assertEqual(self.wine.reg_get(DEVICE_KEY, CONNECTED), 0)
        refused = self.vscan("press", "2")
        self.assertEqual(refused.returncode, 4)
        self.assertIn("not connected", refused.stderr)

        self.assertEqual(self.vscan("plug").returncode, 0)
        self.assertEqual(out.next(), "event 1 1 same-thread")
        self.assertEqual(self.wine.reg_get(DEVICE_KEY, CONNECTED), 1)
        for button in (3, 1):
            result = self.vscan("press", str(button))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout.strip(), "button %d pressed" % button)
            self.assertEqual(out.next(), "event 2 %d same-thread" % button)
        self.assertEqual(out.next(), "connection 1")
        self.assertEqual(self.wine.wait_exit(process), 0)

    def test_a_press_without_a_running_manager_fails(self):
        result = self.vscan("press", "1")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no button manager is running", result.stderr)

    def test_plugging_without_a_running_manager_still_sets_connected(self):
        result = self.vscan("unplug")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("no button manager is running", result.stdout)
        self.assertEqual(self.wine.reg_get(DEVICE_KEY, CONNECTED), 0)

    def test_wrong_arguments_are_refused_with_a_reason(self):
        cases = [
            ((), "usage"),
            (("press",), "usage"),
            (("press", "0"), "from 1 to 999"),
            (("press", "two"), "from 1 to 999"),
            (("plug", "now"), "usage"),
            (("set", "Bits", "16"), "Bits must be 1, 8, 24"),
            (("set", "Width", "99999"), "Width must be"),
            (("set", "Pages", "many"), "takes a number"),
            (("set", "Colour", "1"), 'unknown value "Colour"'),
            (("set", "Counters\\9\\Pad", "1"), "source of a counter value"),
            (("eject",), "usage"),
        ]
        for args, message in cases:
            result = self.vscan(*args)
            self.assertEqual(result.returncode, 1, args)
            self.assertIn(message, result.stderr, args)
        self.assertIsNone(self.wine.reg_get(DEVICE_KEY, "Bits"))

    def test_counters_prints_every_present_source(self):
        self.set("Counters\\3\\Total", 4294967295)
        self.set("Counters\\3\\Pad", 12)
        self.set("Counters\\3\\Pad Proposal", 500)
        self.set("Counters\\4\\Scan", 7)
        result = self.vscan("counters")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.replace("\r\n", "\n"),
                         "Virtual scanner: connected\n"
                         "Reflection (source 0): no counters\n"
                         "ADF (source 3): total 4294967295, pad 12 of 500, roller 0 of 200000\n"
                         "Sheetfed (source 4): total 0, scan 7 of 100000\n")
        self.set("Sources", 0x08)
        self.set(CONNECTED, 0)
        self.assertEqual(self.vscan("counters").stdout.replace("\r\n", "\n"),
                         "Virtual scanner: not connected\n"
                         "ADF (source 3): total 4294967295, pad 12 of 500, roller 0 of 200000\n")

    # scanning

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_generated_pages_follow_the_scan_settings_and_move_the_counters(self):
        cases = [
            # source, mode, dpi, device values, expected (width, height, bits, dpi)
            (ADF, GRAY, 150, {}, (1240, 1754, 8, 150)),
            (ADF, BW, 200, {"Pages": 2}, (1654, 2339, 1, 200)),
            (SHEETFED, COLOR, 100, {"Width": 600, "Height": 800, "Pages": 1}, (600, 800, 24, 100)),
            (ADF, COLOR, 300, {"Bits": 8, "Width": 320, "Height": 240, "Pages": 4}, (320, 240, 8, 300)),
        ]
        for source, mode, dpi, values, expected in cases:
            with self.subTest(values=values, mode=mode):
                self.reset_device()
                for name, value in values.items():
                    self.set(name, value)
                pages, result = self.scan(source, mode, dpi)
                self.assertEqual(self.refused, [])
                count = values.get("Pages", 3)
                self.assertEqual(result, "result 1")
                self.assertEqual(pages, [expected] * count)
                saved = self.saved_pages()
                self.assertEqual(len(saved), count)
                for name in saved:
                    self.assertEqual(self.tiff_page(os.path.join(self.scratch, name)), expected)
                counters = self.vscan("counters").stdout
                if source == ADF:
                    self.assertIn("ADF (source 3): total %d, pad %d of 50000, roller %d of 200000"
                                  % (count, count, count), counters)
                else:
                    self.assertIn("Sheetfed (source 4): total %d, scan %d of 100000" % (count, count), counters)

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_the_image_library_refuses_the_unsaveable_pages(self):
        self.set("Pages", 4)
        self.set("Unsaveable Pages", "2,4")
        pages, result = self.scan(ADF, BW, 100)
        self.assertEqual(len(pages), 4)
        self.assertEqual(self.refused, ["2", "4"])
        self.assertEqual(self.saved_pages(), ["page1.tif", "page3.tif"])

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_the_scan_keeps_the_records_it_received(self):
        pages, result = self.scan(ADF, GRAY, 150, stop=2)
        self.assertEqual(len(pages), 2, "the job stopped after page 2")
        with open(os.path.join(self.scratch, "sent.bin"), "rb") as f:
            sent = f.read()
        self.assertEqual(len(sent), 288)
        recorded = self.binary_value(LAST_SCAN_SETTINGS)
        self.assertEqual(recorded, sent)
        source, side, mode = struct.unpack_from("<3i", recorded, 20)
        self.assertEqual((source, mode), (ADF, GRAY))
        self.assertEqual(struct.unpack_from("<i", recorded, 60)[0], 150)
        self.assertEqual(struct.unpack_from("<4i", recorded, 104), (0, 0, 8268, 11693), "A4 from the paper list")
        end = self.binary_value(LAST_END_OF_SCAN)
        self.assertEqual(len(end), 284)
        self.assertEqual(end[:8], bytes(8))
        self.assertEqual(end[8:], sent[12:])

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_scan_result_0_delivers_nothing(self):
        self.set("Scan Result", 0)
        pages, result = self.scan(ADF, COLOR, 200)
        self.assertEqual((pages, result), ([], "result 0"))
        self.assertEqual(self.saved_pages(), [])
        self.assertIn("ADF (source 3): total 0,", self.vscan("counters").stdout)
        self.assertEqual(len(self.binary_value(LAST_SCAN_SETTINGS)), 288)

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_page_folder_pages_go_in_name_order(self):
        folder = os.path.join(self.scratch, "pages")
        os.mkdir(folder)
        fixtures = [("02-wide.png", "300x100", "gradient:", "-colorspace Gray -depth 8"),
                    ("01-tall.jpg", "100x300", "gradient:red-blue", "-type TrueColor"),
                    ("03-square.tif", "200x200", "pattern:checkerboard", "-type Bilevel -depth 1")]
        for name, size, picture, kind in fixtures:
            subprocess.run(["convert", "-size", size, picture, *kind.split(), "-units", "PixelsPerInch",
                            "-density", "150", os.path.join(folder, name)], check=True)
        with open(os.path.join(folder, "00-broken.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\nthis is no image")
        with open(os.path.join(folder, "00-readme.txt"), "w") as f:
            f.write("not a page")
        self.set("Page Folder", to_windows_path(folder))
        pages, result = self.scan(ADF, COLOR, 200)
        self.assertEqual(result, "result 1")
        self.assertEqual(pages, [(100, 300, 24, 150), (300, 100, 8, 150), (200, 200, 1, 150)])

    @unittest.skipUnless(os.path.exists(IMAGE_LIBRARY), "the Image Library is not built")
    def test_the_monitors_library_hears_a_counter_reach_its_proposal(self):
        self.set("Counters\\3\\Pad Proposal", 2)
        self.set("Counters\\3\\Roller", 9)
        self.set("Counters\\3\\Roller Proposal", 10)
        monitor, out = self.host("proposals", "2")
        self.assertEqual(out.next(), "ready")
        self.scan(ADF, BW, 100)
        self.assertEqual({out.next(), out.next()}, {"propose 3 2", "propose 3 4"})
        self.assertEqual(self.wine.wait_exit(monitor), 0)


if __name__ == "__main__":
    harness.main()

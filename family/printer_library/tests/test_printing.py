"""PrnDriver.dll printing for real: a CUPS queue whose jobs cups-pdf turns into
PDF files, reached by Wine; the PDFs are checked with poppler's tools."""
import os
import re
import subprocess
import tempfile
import time
import unittest

from cups_printer import CupsPdfPrinter
import harness
from harness import BIN, Wine

PROBE = os.path.join(BIN, "printer_probe.exe")
FIT_CENTRED = "0x12102"
SCALED_AT_CORNER = "0x12010"


def log_fields(line):
    return dict(field.split("=", 1) for field in line.split("\t"))


def page_sizes(pdf):
    """(width, height) in points per page, as the page is shown (rotation applied)."""
    out = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", pdf], check=True, capture_output=True,
                         text=True).stdout
    sizes = {int(n): (float(w), float(h)) for n, w, h in
             re.findall(r"^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", out, re.M)}
    rotations = {int(n): int(r) for n, r in re.findall(r"^Page\s+(\d+) rot:\s+(\d+)", out, re.M)}
    return [sizes[n][::-1] if rotations.get(n, 0) % 180 else sizes[n] for n in sorted(sizes)]


class RenderedPage:
    """One page rendered in gray by pdftoppm."""

    def __init__(self, pdf, page, dpi):
        with tempfile.TemporaryDirectory() as folder:
            stem = os.path.join(folder, "page")
            subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(page), "-l", str(page),
                            "-singlefile", pdf, stem], check=True)
            with open(stem + ".pgm", "rb") as f:
                magic, width, height, _, pixels = f.read().split(maxsplit=4)
        assert magic == b"P5"
        self.width, self.height = int(width), int(height)
        self.dark = [[value < 128 for value in pixels[y * self.width:(y + 1) * self.width]]
                     for y in range(self.height)]

    def box(self):
        """(left, top, right, bottom) around the dark pixels, or None on a blank page."""
        rows = [y for y, row in enumerate(self.dark) if any(row)]
        columns = [x for x in range(self.width) if any(row[x] for row in self.dark)]
        return (columns[0], rows[0], columns[-1] + 1, rows[-1] + 1) if rows else None

    def dark_share(self):
        return sum(map(sum, self.dark)) / (self.width * self.height)

    def band(self):
        """Where the sample page's dark band lies inside the box: ("row", share of the
        box from its top) when it runs across, ("column", share from the left) when
        the page was turned."""
        left, top, right, bottom = self.box()
        inner_x = range(left + (right - left) * 3 // 100, right - (right - left) * 3 // 100)
        inner_y = range(top + (bottom - top) * 3 // 100, bottom - (bottom - top) * 3 // 100)
        for y in inner_y:
            if sum(self.dark[y][x] for x in inner_x) >= 0.95 * len(inner_x):
                return "row", (y - top) / (bottom - top)
        for x in inner_x:
            if sum(self.dark[y][x] for y in inner_y) >= 0.95 * len(inner_y):
                return "column", (x - left) / (right - left)
        return None, None


class PrintingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.printer = cls.enterClassContext(CupsPdfPrinter())
        cls.wine = cls.enterClassContext(Wine.fresh("printing"))
        temp = cls.wine.run("cmd", "/c", "echo %TEMP%").stdout.strip()
        cls.log = cls.wine.run("winepath", "-u", temp + "\\PrnDriver.log").stdout.strip()

    def print_pages(self, printer, copies, flags, scale, *pages):
        """Runs the probe: its result, the log lines it caused and the new PDF (None when it failed)."""
        before = set(self.printer.pdfs())
        log_start = os.path.getsize(self.log) if os.path.exists(self.log) else 0
        result = self.wine.run(PROBE, "print", printer, str(copies), flags, str(scale), *pages,
                               env=self.printer.env)
        with open(self.log, newline="") as log:
            log.seek(log_start)
            lines = [log_fields(line) for line in log.read().split("\r\n") if line]
        pdf = None
        if result.returncode == 0:
            started = time.monotonic()
            new = set(self.printer.wait_for_pdfs(len(before) + 1)) - before
            print(f"the PDF appeared {time.monotonic() - started:.1f} s after the probe ended")
            self.assertEqual(len(new), 1)
            pdf = new.pop()
        return result, lines, pdf

    def installed(self):
        out = self.wine.run(PROBE, "list", env=self.printer.env).stdout
        return {name: (driver, port) for name, driver, port in
                (line.split("\t") for line in out.replace("\r\n", "\n").splitlines())}

    def test_wine_sees_the_queue(self):
        printers = self.installed()
        self.assertIn("PDF", printers)
        driver, port = printers["PDF"]
        self.assertTrue(driver and port, printers)
        print(f"Wine's printer PDF: driver '{driver}', port '{port}'")

    def test_pages_copies_orientation_and_fit(self):
        driver, port = self.installed()["PDF"]
        pages = ["850x1100x1@100", "1100x850x24@100", "850x1100x8@100"]
        result, lines, pdf = self.print_pages("PDF", 2, FIT_CENTRED, 100, *pages)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        self.assertEqual([l["slot"] for l in lines], ["2", "5", "6", "6", "6", "7"])
        for line in lines:
            self.assertEqual((line["printer"], line["driver"], line["port"], line["result"]),
                             ("PDF", driver, port, "1"))
        for line in lines[1:]:
            self.assertEqual((line["copies"], line["scale"], line["flags"]), ("2", "100", "0x12102"))
        self.assertEqual((lines[0]["copies"], lines[0]["flags"]), ("-", "-"))

        sizes = page_sizes(pdf)
        self.assertEqual(len(sizes), 6, "one page per image and copy")
        for page, image_is_wide in enumerate([False, False, True, True, False, False], start=1):
            with self.subTest(page=page):
                rendered = RenderedPage(pdf, page, 30)
                box = rendered.box()
                self.assertIsNotNone(box, "the image is on the page")
                self.assertLess(rendered.dark_share(), 0.4, "white stays white")
                left, top, right, bottom = box
                width, height = rendered.width, rendered.height
                # Fitted and centred: equal margins on both axes, nearly none on one.
                self.assertLessEqual(abs(left - (width - right)), 2)
                self.assertLessEqual(abs(top - (height - bottom)), 2)
                self.assertLess(min(left, top), 0.06 * max(width, height))
                # A wide image is printed on a landscape page: on the portrait sheet
                # it stands turned, its band running down instead of across, and
                # so fills the sheet as a tall image does.
                self.assertAlmostEqual((right - left) / (bottom - top), 850 / 1100, delta=0.05)
                direction, where = rendered.band()
                if image_is_wide:
                    self.assertEqual(direction, "column")
                else:
                    self.assertEqual(direction, "row")
                    self.assertLess(where, 0.25, "the image's top row is at the top")

    def test_scale_prints_at_the_images_own_size(self):
        # 400 x 600 pixels at 100 dpi are 4 x 6 inches; half of that is 2 x 3.
        result, lines, pdf = self.print_pages("PDF", 1, SCALED_AT_CORNER, 50, "400x600x8@100")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual([(l["slot"], l["scale"], l["flags"]) for l in lines[1:]],
                         [("5", "50", "0x12010"), ("6", "50", "0x12010"), ("7", "50", "0x12010")])
        self.assertEqual(len(page_sizes(pdf)), 1)
        dpi = 50
        left, top, right, bottom = RenderedPage(pdf, 1, dpi).box()
        self.assertAlmostEqual(right - left, 2 * dpi, delta=3)
        self.assertAlmostEqual(bottom - top, 3 * dpi, delta=3)
        # At the printable area's top-left corner, within the paper's margin.
        self.assertLess(left, dpi // 2)
        self.assertLess(top, dpi // 2)

    def test_printer_that_is_not_installed_prints_nothing(self):
        jobs = self.printer.job_count()
        for name in ("pdf", "No Such Printer"):  # names are matched exactly, case included
            with self.subTest(name=name):
                result, lines, pdf = self.print_pages(name, 1, FIT_CENTRED, 100, "850x1100x1@100")
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("start 0", result.stdout)
                self.assertEqual([(l["slot"], l["result"]) for l in lines],
                                 [("2", "0"), ("5", "0"), ("7", "0")])
                self.assertEqual((lines[0]["printer"], lines[0]["driver"], lines[0]["port"]), (name, "", ""))
        self.assertEqual(self.printer.job_count(), jobs)


if __name__ == "__main__":
    harness.main()

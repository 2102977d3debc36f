"""PDFs made by PdfLib.dll from real page files (the Image Library's BMP, JPEG,
PNG and TIFF files, an ImageMagick bitmap and a hand-made one), checked by real
readers: qpdf, pdfinfo, pdfimages and ImageMagick."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

import harness
from harness import BIN, Wine, to_windows_path
from product import OUR_PDF, install_product, manager_key


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, text=True).stdout


def write_top_down_bmp(path, width, height):
    """A 24-bit bitmap stored top row first, with row padding and no resolution:
    the top half red, the bottom half blue."""
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for y in range(height):
        pixel = b"\x00\x00\xff" if y < height // 2 else b"\xff\x00\x00"  # blue, green, red
        rows += (pixel * width).ljust(stride, b"\xee")
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + 40 + len(rows), 0, 0, 54) + info + rows)


class PdfFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.folder = tempfile.mkdtemp(prefix="pdflib-")
        made = cls.wine.run(os.path.join(BIN, "imagelib_probe.exe"), to_windows_path(cls.folder))
        if made.returncode != 0:
            raise AssertionError(f"imagelib_probe failed: {made.stdout} {made.stderr}")
        write_top_down_bmp(cls.path("plain.bmp"), 401, 300)
        # 1-bit with the palette the other way round (index 0 white), 200 dpi.
        run("convert", "-size", "1654x2339", "xc:white", "-fill", "black", "-draw", "rectangle 100,100 800,400",
            "-draw", "circle 800,1200 800,1500", "-monochrome", "-units", "PixelsPerInch", "-density", "200",
            "BMP3:" + cls.path("a4bw.bmp"))
        cls.pages = ["color.bmp", "bw.bmp", "plain.bmp", "gray.bmp", "gray.jpg", "color.png", "bw.tif", "a4bw.bmp"]
        cls.pdf = cls.path("pages.pdf")
        cls.probe = cls.make(cls.pdf, 60, *cls.pages)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def path(cls, name):
        return os.path.join(cls.folder, name)

    @classmethod
    def make(cls, output, quality, *pages):
        result = cls.wine.run(os.path.join(BIN, "pdf_probe.exe"), to_windows_path(output), str(quality),
                              *(to_windows_path(cls.path(p)) for p in pages))
        if result.returncode != 0:
            raise AssertionError(f"pdf_probe failed: {result.stdout} {result.stderr}")
        return result.stdout.replace("\r\n", "\n")

    def extract(self, page, option, prefix):
        root = self.path(prefix)
        run("pdfimages", option, "-f", str(page), "-l", str(page), self.pdf, root)
        return [self.path(n) for n in sorted(os.listdir(self.folder)) if n.startswith(prefix + "-")][0]

    def test_pdf_is_valid_and_reports_every_page(self):
        self.assertIn("result 1 written 1", self.probe)
        lines = re.findall(r"^progress (.*)$", self.probe, re.M)
        self.assertEqual(lines, [f"8 {i} {i + 1} 8" for i in range(8)] + ["8 8 8 8"])
        check = subprocess.run(["qpdf", "--check", self.pdf], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertIn("No syntax or stream encoding errors found", check.stdout)

    def test_page_sizes_follow_pixels_and_resolution(self):
        info = run("pdfinfo", "-f", "1", "-l", "8", self.pdf)
        self.assertRegex(info, r"Pages:\s+8\n")
        sizes = re.findall(r"Page\s+\d+ size:\s+(.*?) pts", info)
        # 850 x 1100 at 300 dpi; 401 x 300 with no resolution (200 dpi); 1654 x 2339 at 200 dpi.
        self.assertEqual(sizes, ["204 x 264"] * 2 + ["144.36 x 108"] + ["204 x 264"] * 4 + ["595.44 x 842.04"])

    def test_images_in_list_order_jpeg_for_colour_and_gray_one_bit_for_black_and_white(self):
        rows = [line.split() for line in run("pdfimages", "-list", self.pdf).splitlines()[2:]]
        found = [(int(r[0]), r[3], r[4], r[5], r[7], r[8], r[12]) for r in rows]
        self.assertEqual(found, [
            (1, "850", "1100", "rgb", "8", "jpeg", "300"),
            (2, "850", "1100", "gray", "1", "image", "300"),
            (3, "401", "300", "rgb", "8", "jpeg", "200"),
            (4, "850", "1100", "gray", "8", "jpeg", "300"),
            (5, "850", "1100", "gray", "8", "jpeg", "300"),
            (6, "850", "1100", "rgb", "8", "jpeg", "300"),
            (7, "850", "1100", "gray", "1", "image", "300"),
            (8, "1654", "2339", "gray", "1", "image", "200"),
        ])

    def test_jpeg_pages_carry_the_quality_and_the_picture(self):
        colour = self.extract(1, "-j", "colour")
        self.assertEqual(run("identify", "-format", "%Q", colour), "60")
        psnr = subprocess.run(["compare", "-metric", "PSNR", colour, self.path("color.bmp"), "null:"],
                              capture_output=True, text=True).stderr
        self.assertGreater(float(psnr.split()[0]), 25, psnr)
        # The top-down bitmap: red stays on top, blue below.
        plain = self.extract(3, "-j", "plain")
        top, bottom = (run("convert", plain, "-crop", f"1x1+200+{y}", "-depth", "8", "-format", "%[fx:int(255*r)],%[fx:int(255*b)]", "info:")
                       for y in (20, 280))
        red, blue = map(int, top.split(","))
        self.assertGreater(red, 200)
        self.assertLess(blue, 60)
        red, blue = map(int, bottom.split(","))
        self.assertLess(red, 60)
        self.assertGreater(blue, 200)

    def test_black_and_white_pages_are_lossless(self):
        for page, source, prefix in ((2, "bw.bmp", "bw"), (8, "a4bw.bmp", "a4")):
            with self.subTest(source=source):
                extracted = self.extract(page, "-png", prefix)
                diff = subprocess.run(["compare", "-metric", "AE", extracted, self.path(source), "null:"],
                                      capture_output=True, text=True).stderr
                self.assertEqual(diff.split()[0], "0", diff)

    def test_failures_answer_zero_and_leave_no_file(self):
        folder = tempfile.mkdtemp(prefix="pdflib-fail-", dir=self.folder)
        kept = os.path.join(folder, "kept.pdf")
        with open(kept, "w") as f:
            f.write("earlier")
        cases = [
            ("missing page file", os.path.join(folder, "new.pdf"), ["color.bmp", "missing.bmp"]),
            ("missing page over an existing file", kept, ["missing.bmp"]),
            ("output folder missing", os.path.join(folder, "nowhere", "new.pdf"), ["color.bmp"]),
            ("no pages", os.path.join(folder, "new.pdf"), []),
        ]
        for what, output, pages in cases:
            with self.subTest(what):
                self.assertIn("result 0 written 0", self.make(output, 75, *pages))
                self.assertEqual(os.listdir(folder), ["kept.pdf"])
        with open(kept) as f:
            self.assertEqual(f.read(), "earlier")


class InstalledLibraryTest(unittest.TestCase):
    """The library the product set-up installs is the one "Our PDF" names, and it works there."""

    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("pdf_library"))
        cls.folder = tempfile.mkdtemp(prefix="pdflib-installed-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_our_pdf_names_the_installed_library(self):
        install_product(self.wine, "PDF Scanner", from_build=False)
        library = self.wine.reg_get(manager_key("PDF Scanner") + r"\File Format", OUR_PDF)
        self.assertEqual(library, r"C:\Program Files\Oskarin\PDF Scanner\PdfLib.dll")
        page = os.path.join(self.folder, "page.bmp")
        write_top_down_bmp(page, 200, 100)
        pdf = os.path.join(self.folder, "installed.pdf")
        result = self.wine.run(os.path.join(BIN, "pdf_probe.exe"), "--library", library, to_windows_path(pdf), "75",
                               to_windows_path(page))
        self.assertIn("result 1 written 1", result.stdout, result.stderr)
        self.assertRegex(run("pdfinfo", pdf), r"Pages:\s+1\n")


if __name__ == "__main__":
    harness.main()

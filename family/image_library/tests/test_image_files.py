"""Files written by the Image Library, checked by real readers (ImageMagick's
identify, libtiff's tiffinfo, Pillow, Python's zlib)."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from PIL import Image

import harness
from harness import BIN, Wine, to_windows_path

# The PNG pages of many shapes the probe writes beside bitmap twins:
# width, height, bit depth, colour type (0 gray, 2 RGB).
PNG_SHAPES = {
    "page_color": (1654, 2339, 8, 2), "page_gray": (1654, 2339, 8, 0), "page_bw": (2481, 3508, 1, 0),
    "row_color": (1653, 1, 8, 2), "dot_gray": (1, 1, 8, 0), "column_color": (1, 301, 8, 2),
    "few_bw": (1001, 3, 1, 0), "few_gray": (999, 5, 8, 0),
}
# The JPEG TIFF pages (quality 75) the probe writes beside bitmap twins, and
# appends to tiff_pages.tif after a black-and-white page: width, height, colour.
TIFF_SHAPES = {
    "tiff_page_color": (1654, 2339, True), "tiff_page_gray": (1654, 2339, False),
    "tiff_few_color": (203, 63, True), "tiff_rows_gray": (999, 129, False), "tiff_column_color": (1, 301, True),
}
# JPEG's loss on these pages against their bitmaps, in brightness: 32 dB and
# more here; another page of the same size comes out near 13 dB.
TIFF_MIN_PSNR = 28


def png_chunks(data):
    """The chunks of a PNG file as (type, payload), each one's CRC checked."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    chunks, pos = [], 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        payload = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert zlib.crc32(kind + payload) == crc, f"bad CRC in {kind}"
        chunks.append((kind, payload))
        pos += 12 + length
    return chunks


def identify(path, fmt):
    return subprocess.run(["identify", "-format", fmt, path], check=True, capture_output=True,
                          text=True).stdout


def psnr(image, reference):
    """ImageMagick's peak signal-to-noise ratio of image against reference, in
    dB, in brightness: JPEG in TIFF keeps colour at half the resolution, which
    blurs the noise of the pictures on these pages."""
    out = subprocess.run(["compare", "-metric", "PSNR", "-colorspace", "Gray", image, reference, "null:"],
                         capture_output=True, text=True)
    assert out.returncode in (0, 1), out.stderr  # 1: the images differ
    return float("inf") if out.stderr.strip() == "inf" else float(out.stderr.split()[0])


def probe(folder, *args):
    result = Wine().run(os.path.join(BIN, "imagelib_probe.exe"), to_windows_path(folder), *args)
    if result.returncode != 0:
        raise AssertionError(f"probe failed: {result.stdout} {result.stderr}")


class ImageFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="imagelib-")
        cls.one_processor = tempfile.mkdtemp(prefix="imagelib-one-")
        probe(cls.folder)
        probe(cls.one_processor, "one")  # every page written on the calling thread

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)
        shutil.rmtree(cls.one_processor, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def tiffinfo(self, name):
        return subprocess.run(["tiffinfo", self.path(name)], check=True, capture_output=True,
                              text=True).stdout

    def test_every_file_has_size_depth_and_resolution(self):
        expected = {
            "bw.tif": 1, "gray_q75.tif": 8, "gray_q0.tif": 8, "color_q50.tif": 8,
            "color_qm1.tif": 8, "bw.bmp": 1, "gray.bmp": 8, "color.bmp": 8, "bw.png": 1,
            "gray.png": 8, "color.png": 8, "color_q90.jpg": 8, "color_q20.jpg": 8, "gray.jpg": 8,
        }
        for name, depth in expected.items():
            with self.subTest(name=name):
                out = identify(self.path(name) + "[0]", "%w %h %z %x %U")
                width, height, bits, xres, unit = out.split()[:5]
                if name.endswith(".png"):  # what the file says, not what ImageMagick makes of it
                    bits = identify(self.path(name), "%[png:IHDR.bit-depth-orig]")
                self.assertEqual((width, height, bits), ("850", "1100", str(depth)))
                if unit == "PixelsPerCentimeter":
                    self.assertAlmostEqual(float(xres) * 2.54, 300, delta=1)
                else:
                    self.assertEqual(unit, "PixelsPerInch")
                    self.assertAlmostEqual(float(xres), 300, delta=1)

    def test_colour_and_gray_kinds(self):
        png_type = "%[png:IHDR.color-type-orig]"  # 0 gray, 2 RGB
        self.assertEqual(identify(self.path("color.png"), png_type), "2")
        self.assertEqual(identify(self.path("gray.png"), png_type), "0")
        self.assertEqual(identify(self.path("color.bmp"), "%[colorspace]"), "sRGB")
        self.assertEqual(identify(self.path("gray.bmp"), "%[type]"), "Grayscale")
        self.assertEqual(identify(self.path("bw.tif"), "%[type]"), "Bilevel")
        self.assertEqual(identify(self.path("color_q50.tif"), "%[colorspace]"), "sRGB")

    def test_tiff_compression_follows_the_quality(self):
        self.assertIn("CCITT Group 4", self.tiffinfo("bw.tif"))
        self.assertIn("Compression Scheme: JPEG", self.tiffinfo("gray_q75.tif"))
        self.assertIn("Compression Scheme: JPEG", self.tiffinfo("color_q50.tif"))
        self.assertIn("Compression Scheme: LZW", self.tiffinfo("gray_q0.tif"))  # 0 means 100
        self.assertIn("Compression Scheme: None", self.tiffinfo("color_qm1.tif"))  # -1 means 0
        self.assertIn("Resolution: 300, 300 pixels/inch", self.tiffinfo("bw.tif"))

    def test_appended_file_has_three_pages(self):
        info = self.tiffinfo("multi.tif")
        self.assertEqual(len(re.findall(r"^TIFF Directory at offset", info, re.M)), 3)
        schemes = re.findall(r"Compression Scheme: (.*)", info)
        self.assertEqual(schemes, ["CCITT Group 4", "JPEG", "JPEG"])
        self.assertEqual(identify(self.path("multi.tif"), "%z,"), "1,8,8,")
        self.assertEqual(identify(self.path("multi.tif"), "%[channels] ").split()[-1], "srgb")

    def test_jpeg_quality_is_honoured(self):
        self.assertEqual(identify(self.path("color_q90.jpg"), "%Q"), "90")
        self.assertEqual(identify(self.path("color_q20.jpg"), "%Q"), "20")
        self.assertLess(os.path.getsize(self.path("color_q20.jpg")),
                        os.path.getsize(self.path("color_q90.jpg")))

    def test_png_pages_of_every_shape_are_sound_and_hold_their_bitmaps_pixels(self):
        for name, (width, height, depth, colour_type) in PNG_SHAPES.items():
            with self.subTest(name=name):
                with open(self.path(name + ".png"), "rb") as file:
                    chunks = png_chunks(file.read())
                kinds = [kind for kind, _ in chunks]
                idats = kinds.count(b"IDAT")
                self.assertGreater(idats, 0)
                self.assertEqual(kinds, [b"IHDR", b"pHYs"] + [b"IDAT"] * idats + [b"IEND"])
                self.assertEqual(struct.unpack(">IIBBBBB", chunks[0][1]),
                                 (width, height, depth, colour_type, 0, 0, 0))
                self.assertEqual(struct.unpack(">IIB", chunks[1][1]), (7874, 7874, 1))  # 200 dpi
                stream = b"".join(payload for kind, payload in chunks if kind == b"IDAT")
                self.assertEqual(stream[:2], b"\x78\x9c")  # deflate, 32 KiB window, level 6
                inflater = zlib.decompressobj()
                rows = inflater.decompress(stream)  # zlib checks the Adler-32 at the end
                self.assertTrue(inflater.eof)
                self.assertEqual(inflater.unused_data, b"")
                row_bytes = (width * depth * (3 if colour_type == 2 else 1) + 7) // 8
                self.assertEqual(len(rows), height * (1 + row_bytes))
                filters = {rows[y * (1 + row_bytes)] for y in range(height)}
                # libpng's way: 1-bit rows unfiltered, the others adaptively
                self.assertTrue(filters == {0} if depth == 1 else filters <= {0, 1, 2, 3, 4}, filters)
                with Image.open(self.path(name + ".png")) as png, Image.open(self.path(name + ".bmp")) as bmp:
                    self.assertEqual(png.size, (width, height))
                    mode = "RGB" if colour_type == 2 else "L"
                    self.assertTrue(png.convert(mode).tobytes() == bmp.convert(mode).tobytes(),
                                    "the PNG's pixels differ from its bitmap twin's")
                self.assertEqual(identify(self.path(name + ".png"), "%w %h %[png:IHDR.bit-depth-orig]"),
                                 f"{width} {height} {depth}")

    def test_jpeg_tiff_pages_of_every_shape_are_sound_and_hold_their_bitmaps_pixels(self):
        for name, (width, height, colour) in TIFF_SHAPES.items():
            with self.subTest(name=name):
                # -D decodes every strip; libtiff and libjpeg report what they find on stderr
                out = subprocess.run(["tiffinfo", "-D", self.path(name + ".tif")], capture_output=True, text=True)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertNotRegex(out.stderr, r"(?i)error|warning")
                self.assertIn(f"Image Width: {width} Image Length: {height}", out.stdout)
                self.assertIn("Compression Scheme: JPEG", out.stdout)
                self.assertIn("Rows/Strip: 64", out.stdout)
                self.assertIn("Photometric Interpretation: " + ("YCbCr" if colour else "min-is-black"), out.stdout)
                dump = subprocess.run(["tiffdump", self.path(name + ".tif")], check=True, capture_output=True,
                                      text=True).stdout
                strips = -(-height // 64)
                self.assertRegex(dump, rf"StripOffsets \(273\) \w+ \(\d\) {strips}<")
                self.assertRegex(dump, rf"StripByteCounts \(279\) \w+ \(\d\) {strips}<")
                self.assertIn("JPEGTables (347) UNDEFINED", dump)
                if colour:  # what readers need of YCbCr; 2x2 subsampling is the default
                    self.assertIn("ReferenceBlackWhite (532) RATIONAL (5) 6<0 255 128 255 128 255>", dump)
                self.assertEqual(identify(self.path(name + ".tif"), "%w %h %z"), f"{width} {height} 8")
                self.assertGreater(psnr(self.path(name + ".tif"), self.path(name + ".bmp")), TIFF_MIN_PSNR)

    def test_appended_jpeg_tiff_pages_each_hold_their_bitmaps_pixels(self):
        pages = self.path("tiff_pages.tif")
        out = subprocess.run(["tiffinfo", "-D", pages], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertNotRegex(out.stderr, r"(?i)error|warning")
        self.assertEqual(re.findall(r"Compression Scheme: (.*)", out.stdout),
                         ["CCITT Group 4"] + ["JPEG"] * len(TIFF_SHAPES))
        sizes = identify(pages, "%w %h,").rstrip(",").split(",")
        self.assertEqual(sizes, ["850 1100"] + [f"{w} {h}" for w, h, _ in TIFF_SHAPES.values()])
        for index, name in enumerate(TIFF_SHAPES, start=1):
            with self.subTest(name=name):
                self.assertGreater(psnr(f"{pages}[{index}]", self.path(name + ".bmp")), TIFF_MIN_PSNR)

    def test_tiff_files_are_the_same_written_on_one_processor(self):
        # Written on several threads where this process may use several
        # processors (a process held to one runs the probe on one).
        if len(os.sched_getaffinity(0)) < 2:
            self.skipTest("one processor: both runs wrote every page on one thread")
        names = sorted(n for n in os.listdir(self.folder) if n.endswith(".tif"))
        self.assertGreaterEqual(len(names), len(TIFF_SHAPES) + 6)
        for name in names:
            with self.subTest(name=name):
                with open(self.path(name), "rb") as many, open(os.path.join(self.one_processor, name), "rb") as one:
                    self.assertTrue(many.read() == one.read(), "the file differs from the one written on one thread")


if __name__ == "__main__":
    harness.main()

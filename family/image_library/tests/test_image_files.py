"""Files written by the Image Library, checked by real readers (ImageMagick's
identify, libtiff's tiffinfo)."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import BIN, Wine, to_windows_path


def identify(path, fmt):
    return subprocess.run(["identify", "-format", fmt, path], check=True, capture_output=True,
                          text=True).stdout


class ImageFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="imagelib-")
        result = Wine().run(os.path.join(BIN, "imagelib_probe.exe"), to_windows_path(cls.folder))
        if result.returncode != 0:
            raise AssertionError(f"probe failed: {result.stdout} {result.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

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


if __name__ == "__main__":
    unittest.main()

"""Button jobs run from job files: pages scanned by the virtual scanner, named,
saved and checked with real image readers."""
import contextlib
import glob
import os
import re
import struct
import subprocess
import time
import unittest

from job_runner import JobRunner
from product import LAST_END_OF_SCAN, LAST_SCAN_SETTINGS, OUR_PDF, manager_key
import harness


def identify(path):
    """(format, width, height) of every page of an image file."""
    out = subprocess.run(["identify", "-format", "%m %w %h\n", path], capture_output=True, text=True, check=True)
    pages = []
    for line in out.stdout.splitlines():
        kind, width, height = line.split()[:3]
        pages.append(("BMP" if kind.startswith("BMP") else kind, int(width), int(height)))
    return pages


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def pdf_page_widths(path):
    """The width in points of every page of a PDF, in page order."""
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", path], capture_output=True, text=True, check=True).stdout
    return [float(w) for w in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x", info, re.M)]


# The widening pages of the PDF tests: the first page's width and the step, in pixels.
WIDENING_FIRST, WIDENING_STEP = 200, 40


def job_file(kind, folder, button=1, source=4, mode=0, extra="", mode_section=""):
    mode_name = ["Color", "Gray", "BW", "Color"][mode]
    return (f"[Summary]\n{button}={kind}\n[{button}]\nSource={source}\nMode={mode}\n{extra}\n"
            f"[{button}\\Folder]\n1={folder}\n[{button}\\{mode_name}]\n{mode_section}\n")


# The message that names the folder of a job's kept pages, and the one of pages lost.
KEPT_MESSAGE, LOST_MESSAGE = "Scanned pages kept: ", "could not be kept either: "


class JobTestCase(unittest.TestCase):
    """One prefix with the product installed for the tests of a class."""
    prefix = None
    device = {}

    def run_answering(self, text, boxes=1, button=1, env=None):
        """Runs a job that shows `boxes` message boxes, each answered with OK;
        their texts. The job then ends: no other box held it up."""
        wine = self.runner.wine
        process = self.runner.start_job(button, self.runner.write_job(text), env)
        texts, answered = [], set()
        while len(texts) < boxes:
            box = wine.ui("wait", title="Quillet", timeout_ms=60000)
            if box in answered:  # the box just answered is still closing
                time.sleep(0.2)
                continue
            texts.append(wine.ui("msgbox", title="Quillet"))
            wine.ui("press", "OK", title="Quillet")
            answered.add(box)
        self.assertTrue(self.runner.finish(process))
        return texts

    def kept_pages(self, box):
        """The folder that a kept-pages message names on its last line (a Linux
        path) and the files in it."""
        self.assertIn(KEPT_MESSAGE, box)
        folder = box.rstrip().splitlines()[-1]
        self.assertRegex(folder, r"^C:\\")
        path = self.runner.wine.drive_c(*folder[3:].split("\\"))
        self.assertTrue(os.path.isdir(path), folder)
        return path, sorted(os.listdir(path))

    def temp_pages(self):
        temp = glob.glob(self.runner.wine.drive_c("users", "*", "AppData", "Local", "Temp")) + \
            glob.glob(self.runner.wine.drive_c("users", "*", "Temp"))
        return sorted(p for folder in temp for p in glob.glob(os.path.join(folder, "*.bmp")))

    @classmethod
    def setUpClass(cls):
        cls.runner = cls.enterClassContext(JobRunner(cls.prefix))
        cls.runner.device(**cls.device)

    def tearDown(self):
        self.runner.quit()
        self.runner.wine.stop_processes()

    @contextlib.contextmanager
    def widening_pages(self):
        """The scanner delivers seven pages from a folder, each 40 pixels wider
        than the one before (at 100 dpi): the widths in a file tell its pages."""
        pages = self.runner.wine.drive_c("pages", "widening")
        subprocess.run(["rm", "-rf", pages], check=True)
        os.makedirs(pages)
        for n in range(7):
            subprocess.run(["convert", "-size", f"{WIDENING_FIRST + WIDENING_STEP * n}x300", "xc:white",
                            "-units", "PixelsPerInch", "-density", "100", "-type", "TrueColor",
                            f"BMP3:{pages}/page{n}.bmp"], check=True)
        self.runner.device(Page_Folder="C:\\pages\\widening")
        try:
            yield
        finally:
            self.runner.device(Page_Folder="")


class FilingJobTest(JobTestCase):
    prefix = "quillet-jobs"

    def setUp(self):
        self.runner.device(Pages=3, Unsaveable_Pages="", Scan_Result=1)

    def files(self, folder):
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def test_serial_numbers_start_after_the_name_the_run_makes_first(self):
        out, win = self.runner.folder("serial")
        went_on = self.runner.run_job(1, job_file("Filing", win, extra="Date And Time=0\nString Prefix=Scan\n"
                                                  "Pad=3\nSerial Number=1", mode_section="Format=2\n"))
        self.assertTrue(went_on)
        self.assertEqual(self.files(out), ["Scan002.jpg", "Scan003.jpg", "Scan004.jpg"])
        for name in self.files(out):
            self.assertEqual(identify(os.path.join(out, name)), [("JPEG", 620, 877)])

    def test_a_job_file_named_without_a_folder_is_read_from_the_current_folder(self):
        out, win = self.runner.folder("relative")
        self.runner.write_job(job_file("filing", win, extra="Date And Time=0\nString Prefix=Rel",
                                       mode_section="Format=2\n"), name="relative.ini")
        batch = self.runner.wine.drive_c("scan jobs", "relative.bat")
        with open(batch, "w", newline="\r\n") as f:
            f.write('@echo off\ncd /d "C:\\scan jobs"\n'
                    '"C:\\Program Files\\Oskarin\\Oskarin Scanner\\Quillet.exe" /B 1 "relative.ini"\n')
        self.assertTrue(self.runner.finish(self.runner.wine.start("cmd", "/c", "C:\\scan jobs\\relative.bat")))
        self.assertEqual(self.files(out), ["Rel01.jpg", "Rel02.jpg", "Rel03.jpg"])

    def test_the_scan_library_receives_the_settings_of_the_job_file(self):
        out, win = self.runner.folder("settings")
        self.runner.run_job(2, job_file("pdf", win, button=2, source=4, mode=1,
                                        mode_section="Format=1\n") +
                            "[2\\ADF]\nMode=2\nResolution=150\nRotate Front=90\nRotate Rear=180\nGamma=120\n")
        settings = self.runner.binary(LAST_SCAN_SETTINGS)
        end = self.runner.binary(LAST_END_OF_SCAN)
        self.assertEqual(len(settings), 288)
        fields = struct.unpack("<72i", settings)
        self.assertEqual(fields[20 // 4], 3)     # source ADF
        self.assertEqual(fields[28 // 4], 1)     # gray
        self.assertEqual(fields[60 // 4], 150)   # resolution
        self.assertEqual(fields[52 // 4], 120)   # gamma
        self.assertEqual((fields[32 // 4], fields[36 // 4], fields[40 // 4]), (90, 180, 90))
        self.assertEqual(fields[68 // 4], 1)     # paper 8 taken by default
        self.assertEqual(end, bytes(8) + settings[12:])
        # Pages named within one second do not replace each other.
        names = self.files(out)
        self.assertEqual([identify(os.path.join(out, n))[0][0] for n in names], ["BMP"] * 3)

    def test_multi_page_tiff_holds_every_page_in_one_file(self):
        out, win = self.runner.folder("tiff")
        self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nString Prefix=Book",
                                        mode_section="Format=6\n"))
        self.assertEqual(self.files(out), ["Book01.tif"])
        self.assertEqual(identify(os.path.join(out, "Book01.tif")), [("TIFF", 620, 877)] * 3)
        # The same name again without overwrite protection: this job's pages
        # come after the old ones, which stay as they were.
        with open(os.path.join(out, "Book01.tif"), "rb") as f:
            old = f.read()
        self.runner.device(Pages=2)
        self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nString Prefix=Book\n"
                                        "Overwrite Prompt=0", mode_section="Format=6\n"))
        self.assertEqual(self.files(out), ["Book01.tif"])
        self.assertEqual(identify(os.path.join(out, "Book01.tif")), [("TIFF", 620, 877)] * 5)
        # The old pages' data is untouched: only the last directory's link to
        # the next one may change, four bytes after the old file's last entry.
        with open(os.path.join(out, "Book01.tif"), "rb") as f:
            new = f.read()
        self.assertLessEqual(sum(a != b for a, b in zip(old, new[:len(old)])), 4)

    def test_a_multi_page_tiff_name_held_by_another_file_leaves_it_whole(self):
        # No page can be appended to a file that is no TIFF: the file stays as
        # it was, and the pages are kept for the user.
        self.runner.device(Pages=2)
        out, win = self.runner.folder("tiff-other")
        os.makedirs(out)
        with open(os.path.join(out, "Book01.tif"), "wb") as f:
            f.write(b"notes of the user, no TIFF\r\n")
        box, = self.run_answering(job_file("filing", win, extra="Date And Time=0\nString Prefix=Book\n"
                                           "Overwrite Prompt=0", mode_section="Format=6\n"))
        with open(os.path.join(out, "Book01.tif"), "rb") as f:
            self.assertEqual(f.read(), b"notes of the user, no TIFF\r\n")
        self.assertIn(KEPT_MESSAGE + "2.", box)
        folder, kept = self.kept_pages(box)
        self.assertEqual(kept, ["Page 001.tif", "Page 002.tif"])
        for name in kept:
            self.assertEqual(identify(os.path.join(folder, name)), [("TIFF", 620, 877)])

    def test_a_multi_page_tiff_page_that_cannot_be_saved_is_missing_alone_and_named(self):
        # The pages stay in scan order, and a refused page is missing alone,
        # also the first page (the next one starts the file) and the last;
        # the user is told which page it was.
        with self.widening_pages():
            self.runner.device(Pages=7)
            for refused, positions in [("1", [1, 2, 3, 4, 5, 6]), ("4", [0, 1, 2, 4, 5, 6]),
                                       ("7", [0, 1, 2, 3, 4, 5])]:
                with self.subTest(refused=refused):
                    self.runner.device(Unsaveable_Pages=refused)
                    out, win = self.runner.folder("tiff-refused")
                    box, = self.run_answering(job_file("filing", win, extra="Date And Time=0\nString Prefix=Book",
                                                       mode_section="Format=6\n"))
                    self.assertIn(LOST_MESSAGE + refused + ".", box)
                    self.assertNotIn(KEPT_MESSAGE, box)
                    self.assertEqual(self.files(out), ["Book01.tif"])
                    self.assertEqual([width for _, width, _ in identify(os.path.join(out, "Book01.tif"))],
                                     [WIDENING_FIRST + WIDENING_STEP * n for n in positions])

    def test_pages_go_to_new_folders_on_a_network_share(self):
        # The share is the part of the path that must be there; the folders
        # below it are made. Wine serves \\server\share from dosdevices/unc.
        share = os.path.join(self.runner.wine.prefix, "dosdevices", "unc", "scanserver", "scans")
        os.makedirs(share, exist_ok=True)
        try:
            self.runner.run_job(1, job_file("filing", r"\\scanserver\scans\Inbox\Today",
                                            extra="Date And Time=0\nString Prefix=Net", mode_section="Format=2\n"))
            inbox = os.path.join(share, "Inbox", "Today")
            self.assertEqual(self.files(inbox), ["Net01.jpg", "Net02.jpg", "Net03.jpg"])
            self.assertEqual(identify(os.path.join(inbox, "Net01.jpg")), [("JPEG", 620, 877)])
        finally:
            subprocess.run(["rm", "-rf", os.path.dirname(share)], check=True)

    def test_a_page_the_image_library_refuses_is_named_to_the_user(self):
        # It cannot be kept either (the Image Library refuses it everywhere):
        # one message at the end names it.
        self.runner.device(Pages=4, Unsaveable_Pages="2,4")
        out, win = self.runner.folder("lost")
        box, = self.run_answering(job_file("filing", win, extra="Date And Time=0\nString Prefix=P\nSerial Number=10",
                                           mode_section="Format=4\n"))
        self.assertIn(LOST_MESSAGE + "2, 4.", box)
        self.assertNotIn(KEPT_MESSAGE, box)
        # P10 went to the name the run makes first; P12 and P14 to the pages that were refused.
        self.assertEqual(self.files(out), ["P11.png", "P13.png"])

    def test_pages_that_do_not_fit_on_a_full_drive_are_kept_and_named(self):
        # The drive holds about two and a half pages: the pages that fit are
        # saved in scan order, the others are kept, in the job's own format
        # (bitmaps for a PDF), and one message says how many and where.
        self.runner.device(Pages=4)
        out, win = self.runner.folder("measure")
        self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nString Prefix=M",
                                        mode_section="Format=2\n"))
        page_kib = max(os.path.getsize(os.path.join(out, n)) for n in self.files(out)) // 1024 + 4
        drive = self.runner.wine.small_drive("R", page_kib * 5 // 2)
        # (case, mode values, the files that fit, as each page's name, and the kept pages' format)
        cases = [("jpeg pages", "Format=2\n", lambda n: f"P{n:02d}.jpg", "JPEG"),
                 ("multi-page tiff", "Format=6\n", None, "TIFF"),
                 ("single pdf", "Format=5\nPDF Single File=1\n", None, "BMP")]
        for case, mode_values, page_name, kept_format in cases:
            with self.subTest(case=case):
                subprocess.run(["sh", "-c", f"rm -rf '{drive}'/*"], check=True)
                before = self.temp_pages()
                box, = self.run_answering(job_file("filing", "R:\\scans", extra="Date And Time=0\nString Prefix=P",
                                                   mode_section=mode_values))
                folder, kept = self.kept_pages(box)
                saved = self.files(os.path.join(drive, "scans"))
                if case == "jpeg pages":
                    fitted = len(saved)
                    self.assertEqual(saved, [page_name(n) for n in range(1, fitted + 1)])
                elif case == "multi-page tiff":
                    fitted = len(identify(os.path.join(drive, "scans", "P01.tif"))) if saved else 0
                    self.assertEqual(saved, ["P01.tif"] if fitted else [])
                else:
                    fitted = 0
                    self.assertEqual([n for n in saved if n.endswith(".pdf")], [])
                self.assertGreaterEqual(fitted, 1 if case != "single pdf" else 0)
                extension = {"JPEG": "jpg", "TIFF": "tif", "BMP": "bmp"}[kept_format]
                self.assertEqual(kept, [f"Page {n:03d}.{extension}" for n in range(fitted + 1, 5)])
                self.assertIn(f"{KEPT_MESSAGE}{len(kept)}.", box)
                for name in kept:
                    self.assertEqual(identify(os.path.join(folder, name)), [(kept_format, 620, 877)])
                self.assertEqual(self.temp_pages(), before)

    def test_used_up_serial_numbers_tell_the_user_and_save_nothing_more(self):
        out, win = self.runner.folder("limit")
        # Pages 2 and 3 find no number left, each says so; at the end of the
        # run one box says where those two pages are kept.
        texts = self.run_answering(job_file(
            "filing", win, extra="Date And Time=0\nString Prefix=Scan\nPad=1\nSerial Number=8",
            mode_section="Format=2\n"), boxes=3)
        self.assertEqual(self.files(out), ["Scan9.jpg"])
        for text in texts[:2]:
            self.assertIn("the last one is 9.", text)
        self.assertIn(KEPT_MESSAGE + "2.", texts[2])
        folder, kept = self.kept_pages(texts[2])
        self.assertEqual(kept, ["Page 002.jpg", "Page 003.jpg"])
        for name in kept:
            self.assertEqual(identify(os.path.join(folder, name)), [("JPEG", 620, 877)])

    def test_a_prefix_that_makes_a_path_is_refused_once_and_writes_nothing_outside(self):
        wine = self.runner.wine
        for prefix in ("..\\..\\x", "../../x"):
            with self.subTest(prefix=prefix):
                out, win = self.runner.folder("climb")
                outside = lambda: glob.glob(wine.drive_c("x*.jpg")) + glob.glob(wine.drive_c("out", "x*.jpg"))
                for stray in outside():
                    os.remove(stray)
                # The refusal is said once; the pages that got no name are
                # kept, and the run's end says where.
                refused, kept_box = self.run_answering(job_file(
                    "filing", win, extra=f"Date And Time=0\nString Prefix={prefix}\nSerial Number=1",
                    mode_section="Format=2\n"), boxes=2)
                self.assertIn("cannot contain", refused)
                self.assertIn(KEPT_MESSAGE + "3.", kept_box)
                folder, kept = self.kept_pages(kept_box)
                self.assertEqual(kept, ["Page 001.jpg", "Page 002.jpg", "Page 003.jpg"])
                self.assertEqual((outside(), self.files(out)), ([], []))

    def test_date_and_time_names_follow_the_fixed_pattern_or_the_users_locale(self):
        cases = [
            ("fixed pattern", "Prefix Type=2\nSeparator=2\nHour Style=1",
             r"^\d{4}\.\d\d\.\d\d\.\d\d\.\d\d\.\d\d-\d\d\.jpg$"),
            # What a new button does: the user's date and time (Wine's English
            # locale here), its "/" and ":" made "-" so that a file may bear it.
            ("locale", "", r"^\d{1,2}-\d{1,2}-\d{4} \d{1,2}-\d\d-\d\d [AP]M-\d\d\.jpg$"),
        ]
        for case, naming, pattern in cases:
            with self.subTest(case=case):
                out, win = self.runner.folder("dated")
                self.runner.run_job(1, job_file("filing", win, extra=naming, mode_section="Format=2\n"))
                names = self.files(out)
                self.assertEqual(len(names), 3, names)
                for name in names:
                    self.assertRegex(name, pattern)

    def test_big_pages_of_one_second_keep_their_own_names(self):
        # Big PNG pages, more than one within a second: the same-second count
        # sees the pages before on the disk, so no page replaces another.
        self.runner.device(Width=1654, Height=2339)
        try:
            out, win = self.runner.folder("dated-png")
            self.runner.run_job(1, job_file("filing", win, mode_section="Format=4\n"))
        finally:
            self.runner.device(Width=620, Height=877)
        names = self.files(out)
        self.assertEqual(len(names), 3, names)
        for name in names:
            self.assertEqual(identify(os.path.join(out, name)), [("PNG", 1654, 2339)])

    def test_unknown_kind_scans_nothing_and_ends_the_program(self):
        out, win = self.runner.folder("unknown")
        went_on = self.runner.run_job(1, job_file("scan", win))
        self.assertFalse(went_on)
        self.assertIsNone(self.runner.binary(LAST_SCAN_SETTINGS))
        self.assertEqual(self.files(out), [])

    def test_pages_that_get_no_name_are_kept_and_named(self):
        # A folder on a missing drive, or serial numbers used up before the
        # PDF is named: nothing is saved there, the pages are kept (a PDF's
        # as the bitmaps it would have been made of) and the program goes on.
        # (case, folder, naming, mode values, boxes before the kept pages' one, kept format)
        out, win = self.runner.folder("no-name")
        cases = [("jpeg pages, missing drive", "Q:\\nowhere\\scans", "", "Format=2\n", 0, "JPEG"),
                 ("pdf, missing drive", "Q:\\nowhere\\scans", "", "Format=5\nPages2PDF=2\n", 0, "BMP"),
                 ("pdf, serial numbers used up", win, "Date And Time=0\nString Prefix=S\nPad=1\nSerial Number=9",
                  "Format=5\nPDF Single File=1\n", 1, "BMP")]
        for case, folder, naming, mode_values, limit_boxes, kept_format in cases:
            with self.subTest(case=case):
                before = self.temp_pages()
                boxes = self.run_answering(job_file("filing", folder, extra=naming, mode_section=mode_values),
                                           boxes=limit_boxes + 1)
                for box in boxes[:-1]:
                    self.assertIn("the last one is 9.", box)
                self.assertIsNotNone(self.runner.binary(LAST_SCAN_SETTINGS))
                self.assertIn(KEPT_MESSAGE + "3.", boxes[-1])
                kept_folder, kept = self.kept_pages(boxes[-1])
                extension = {"JPEG": "jpg", "BMP": "bmp"}[kept_format]
                self.assertEqual(kept, [f"Page {n:03d}.{extension}" for n in (1, 2, 3)])
                for name in kept:
                    self.assertEqual(identify(os.path.join(kept_folder, name)), [(kept_format, 620, 877)])
                self.assertEqual(self.temp_pages(), before)
                self.assertEqual(self.files(out), [])

    def test_a_failed_scan_skips_the_end_of_scan_of_a_filing_job(self):
        self.runner.device(Scan_Result=0)
        out, win = self.runner.folder("failed")
        self.runner.run_job(1, job_file("filing", win, mode_section="Format=2\n"))
        self.assertIsNone(self.runner.binary(LAST_END_OF_SCAN))
        self.assertEqual(self.files(out), [])


class PdfJobTest(JobTestCase):
    prefix = "quillet-jobs-pdf"
    device = {"Pages": 7}

    def test_pages_are_joined_every_pages2pdf_pages_and_the_rest_at_the_end(self):
        out, win = self.runner.folder("pdf")
        before = self.temp_pages()
        self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nString Prefix=Doc",
                                        mode_section="Format=5\nPages2PDF=3\nJPEG Image Quality=60\n"))
        names = sorted(os.listdir(out))
        # Doc00 went to the name the run makes before scanning.
        self.assertEqual(names, ["Doc01.pdf", "Doc02.pdf", "Doc03.pdf"])
        self.assertEqual([pdf_pages(os.path.join(out, n)) for n in names], [3, 3, 1])
        for name in names:
            subprocess.run(["qpdf", "--check", os.path.join(out, name)], capture_output=True, check=True)
        self.assertEqual(self.temp_pages(), before)

    def test_one_pdf_per_page_takes_its_size_from_the_image(self):
        self.runner.device(Pages=2)
        before = self.temp_pages()
        try:
            out, win = self.runner.folder("each")
            self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nString Prefix=Page",
                                            mode_section="Format=5\nPages2PDF=1\n") +
                                "[1\\ADF]\nResolution=100\n")
        finally:
            self.runner.device(Pages=7)
        names = sorted(os.listdir(out))
        self.assertEqual(names, ["Page01.pdf", "Page02.pdf"])
        for name in names:
            info = subprocess.run(["pdfinfo", os.path.join(out, name)], capture_output=True, text=True).stdout
            width, height = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups())
            self.assertAlmostEqual(width, 620 * 72 / 100, delta=0.5)
            self.assertAlmostEqual(height, 877 * 72 / 100, delta=0.5)
            images = subprocess.run(["pdfimages", "-list", os.path.join(out, name)], capture_output=True,
                                    text=True).stdout
            self.assertIn("jpeg", images)
        self.assertEqual(self.temp_pages(), before)

    def test_a_single_file_pdf_holds_the_whole_scan(self):
        out, win = self.runner.folder("single")
        self.runner.run_job(1, job_file("pdf", win, mode=1, extra="Date And Time=0\nString Prefix=All",
                                        mode_section="Format=5\nPDF Single File=1\n"))
        self.assertEqual(os.listdir(out), ["All01.pdf"])
        self.assertEqual(pdf_pages(os.path.join(out, "All01.pdf")), 7)

    def test_a_pdf_that_cannot_be_written_gives_its_pages_to_the_final_one_in_scan_order(self):
        # A PDF name taken by a folder makes that PDF fail while later pages
        # are scanned. Its pages come back in front of those scanned since: no
        # other PDF is joined during the scan, and the run's final PDF holds
        # them. Doc01 fails early and is found out when the next PDF is due;
        # Doc02 fails last and is found out when the scan ends. Every page in
        # scan order shows as rising widths.
        # taken name: the PDFs made, in name order, with their pages
        cases = {"Doc01.pdf": [("Doc02.pdf", 7)], "Doc02.pdf": [("Doc01.pdf", 3), ("Doc03.pdf", 4)]}
        with self.widening_pages():
            for taken, made in cases.items():
                with self.subTest(taken=taken):
                    out, win = self.runner.folder("taken")
                    os.makedirs(os.path.join(out, taken))
                    before = self.temp_pages()
                    self.runner.run_job(1, job_file("filing", win,
                                                    extra="Date And Time=0\nString Prefix=Doc\nOverwrite Prompt=0",
                                                    mode_section="Format=5\nPages2PDF=3\n"))
                    self.assertEqual(sorted(os.listdir(out)), sorted([taken] + [name for name, _ in made]))
                    self.assertTrue(os.path.isdir(os.path.join(out, taken)))
                    widths = []
                    for name, count in made:
                        found = pdf_page_widths(os.path.join(out, name))
                        self.assertEqual(len(found), count, name)
                        widths += found
                    self.assertEqual(widths, sorted(set(widths)))
                    self.assertEqual(self.temp_pages(), before)

    def test_a_pdf_page_that_cannot_be_saved_is_lost_alone_and_named(self):
        # A page the Image Library refuses stays out of its PDF: in the
        # middle of a group, as the page that makes its PDF due, or as the
        # last page of a single file. The other pages keep their order, and
        # the user is told which page to scan again.
        # (mode values, refused page, the PDFs made with the 0-based scan
        # positions of their pages)
        cases = [("Pages2PDF=3\n", "2", {"Doc01.pdf": [0, 2, 3], "Doc02.pdf": [4, 5, 6]}),
                 ("Pages2PDF=3\n", "3", {"Doc01.pdf": [0, 1, 3], "Doc02.pdf": [4, 5, 6]}),
                 ("PDF Single File=1\n", "7", {"Doc01.pdf": [0, 1, 2, 3, 4, 5]})]
        with self.widening_pages():
            for mode_values, refused, made in cases:
                with self.subTest(refused=refused, mode=mode_values.strip()):
                    self.runner.device(Unsaveable_Pages=refused)
                    try:
                        out, win = self.runner.folder("refused")
                        before = self.temp_pages()
                        box, = self.run_answering(job_file("filing", win, extra="Date And Time=0\nString Prefix=Doc",
                                                           mode_section="Format=5\n" + mode_values))
                    finally:
                        self.runner.device(Unsaveable_Pages="")
                    self.assertIn(LOST_MESSAGE + refused + ".", box)
                    self.assertNotIn(KEPT_MESSAGE, box)
                    self.assertEqual(sorted(os.listdir(out)), sorted(made))
                    for name, positions in made.items():
                        expected = [round((WIDENING_FIRST + WIDENING_STEP * n) * 72 / 100, 1) for n in positions]
                        self.assertEqual([round(w, 1) for w in pdf_page_widths(os.path.join(out, name))],
                                         expected, name)
                    self.assertEqual(self.temp_pages(), before)

    @contextlib.contextmanager
    def our_pdf(self, path):
        """The PDF library the jobs use for a while (the machine's value and
        the user's copy of it, when the button manager has made one)."""
        wine = self.runner.wine
        keys = [k + r"\File Format" for k in (manager_key(), manager_key(root="HKCU"))]
        old = {k: wine.reg_get(k, OUR_PDF) for k in keys if wine.reg_has_key(k)}
        for key in old:
            wine.reg_set(key, OUR_PDF, path)
        try:
            yield
        finally:
            for key, value in old.items():
                wine.reg_set(key, OUR_PDF, value)

    def test_pages_no_pdf_is_made_of_are_kept_in_scan_order_and_named(self):
        # The library missing, a library that is no PDF library, or the last
        # PDF's name held by a folder: the bitmaps the PDFs would have been
        # made of are kept in one folder, numbered in scan order, and the user
        # is told where. With two pages a PDF the first PDF fails while the
        # scan goes on, and its pages wait for the last one with the others.
        program = "C:\\Program Files\\Oskarin\\Oskarin Scanner\\"
        cases = [("no library", program + "NoSuchPdf.dll", "Pages2PDF=2\n", None),
                 ("not a pdf library", program + "ImageLib.dll", "Pages2PDF=2\n", None),
                 ("the pdf's name taken", program + "PdfLib.dll", "PDF Single File=1\n", "Doc01.pdf")]
        with self.widening_pages():
            for case, library, mode_values, taken in cases:
                with self.subTest(case=case):
                    out, win = self.runner.folder("nolibrary")
                    if taken:
                        os.makedirs(os.path.join(out, taken))
                    before = self.temp_pages()
                    with self.our_pdf(library):
                        box, = self.run_answering(job_file(
                            "filing", win, extra="Date And Time=0\nString Prefix=Doc\nOverwrite Prompt=0",
                            mode_section="Format=5\n" + mode_values))
                    self.assertEqual(self.files_in(out), [taken] if taken else [])
                    self.assertIn(KEPT_MESSAGE + "7.", box)
                    folder, kept = self.kept_pages(box)
                    self.assertEqual(kept, [f"Page {n:03d}.bmp" for n in range(1, 8)])
                    self.assertEqual([identify(os.path.join(folder, name))[0][1] for name in kept],
                                     [WIDENING_FIRST + WIDENING_STEP * n for n in range(7)])
                    self.assertEqual(self.temp_pages(), before)

    def files_in(self, folder):
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


class AskingJobTest(JobTestCase):
    """Jobs that ask the user: the prefix confirmation and the save dialog."""
    prefix = "quillet-jobs-asking"
    device = {"Pages": 2}

    def test_prefix_confirmation_refuses_illegal_characters_and_takes_the_new_prefix(self):
        wine = self.runner.wine
        out, win = self.runner.folder("confirmed")
        job = self.runner.write_job(job_file("filing", win, extra="Date And Time=0\nString Prefix=Scan\n"
                                             "Confirm Prefix Prompt=1", mode_section="Format=2\n"))
        process = self.runner.start_job(1, job)
        dialog = "Confirm Prefix Name"
        wine.ui("wait", title=dialog, timeout_ms=30000)
        self.assertEqual(wine.ui("text", title=dialog, id=1005), "Scan")
        self.assertEqual(wine.ui("text", title=dialog, id=7000), win + "\\")
        wine.ui("settext", "Sc:an", title=dialog, id=1005)
        box = wine.ui("msgbox", title="Quillet", timeout_ms=10000)
        self.assertIn("A prefix name cannot contain", box)
        wine.ui("press", "OK", title="Quillet")
        wine.ui("gone", title="Quillet", timeout_ms=10000)
        self.assertEqual(wine.ui("text", title=dialog, id=1005), "Scan")
        wine.ui("settext", "Doc", title=dialog, id=1005)
        wine.ui("click", title=dialog, id=1062)  # stop asking for this job
        wine.ui("click", title=dialog, id=1)
        self.assertTrue(self.runner.finish(process))
        self.assertEqual(sorted(os.listdir(out)), ["Doc01.jpg", "Doc02.jpg"])

    def test_cancelling_the_save_dialog_of_a_mail_job_scans_nothing_but_ends_the_scan(self):
        wine = self.runner.wine
        out, win = self.runner.folder("mail")
        job = self.runner.write_job(job_file("e-mail", win, extra="Prompt for Filename=1",
                                             mode_section="Format=2\n"))
        process = self.runner.start_job(1, job)
        wine.ui("wait", cls="#32770", has=1148, timeout_ms=30000)  # the save dialog's file name box
        wine.ui("click", cls="#32770", has=1148, id=2)
        self.assertTrue(self.runner.finish(process))
        self.assertIsNone(self.runner.binary(LAST_SCAN_SETTINGS))
        self.assertIsNotNone(self.runner.binary(LAST_END_OF_SCAN))
        self.assertFalse(os.path.isdir(out) and os.listdir(out))


    def test_a_mail_pdf_whose_later_name_is_cancelled_keeps_its_page(self):
        # The first PDF gets the name the user chose in the dialog the run
        # shows; the dialog for the second (while the scan goes on) and the
        # one at the run's end are cancelled: that page is kept and named.
        wine = self.runner.wine
        out, win = self.runner.folder("mail-pdf")
        os.makedirs(out)
        before = self.temp_pages()
        process = self.runner.start_job(1, self.runner.write_job(job_file(
            "e-mail", win, extra="Prompt for Filename=1", mode_section="Format=5\nPages2PDF=1\n")))
        dialogs = []

        def next_dialog():
            while True:
                dialog = wine.ui("wait", cls="#32770", has=1148, timeout_ms=30000)
                if dialog not in dialogs:  # not the one just closed
                    dialogs.append(dialog)
                    return
                time.sleep(0.2)

        next_dialog()
        wine.ui("settext", win + "\\First.pdf", cls="#32770", has=1148, id=1148)
        wine.ui("click", cls="#32770", has=1148, id=1)
        for _ in range(2):
            next_dialog()
            wine.ui("click", cls="#32770", has=1148, id=2)
        box = wine.ui("msgbox", title="Quillet", timeout_ms=60000)
        wine.ui("press", "OK", title="Quillet")
        self.assertTrue(self.runner.finish(process))
        self.assertEqual(os.listdir(out), ["First.pdf"])
        self.assertEqual(pdf_pages(os.path.join(out, "First.pdf")), 1)
        self.assertIn(KEPT_MESSAGE + "1.", box)
        folder, kept = self.kept_pages(box)
        self.assertEqual(kept, ["Page 002.bmp"])
        self.assertEqual(identify(os.path.join(folder, kept[0])), [("BMP", 620, 877)])
        self.assertEqual(self.temp_pages(), before)


if __name__ == "__main__":
    harness.main()

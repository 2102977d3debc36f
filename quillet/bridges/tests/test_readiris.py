"""Readiris over DDE, with its stand-in: the command scripts it receives for
"ocr" jobs and as the PDF engine, its start by the button manager and its end,
and what happens to the pages when it cannot be reached."""
import os
import re
import subprocess
import unittest

from bridge_runner import BridgeTestCase, app_job, linux_path
import harness
from harness import wait_until

VERSION_KEY = "ocr\\OCR Application\\1\\ReadIris 10"
SEND_TO = "C:\\Program Files\\Other Makers\\DI Capture\\DICapture.exe"

SETTINGS = ["[PAGEANALYSIS](ON)", "[INTERLEARN](OFF)", "[DISABLEWNGNOWINDOW](ON)", "[HIDE]",
            "[DISPLAY_PROGRESS](ON)", "[FORCE_AS_300DPI](ON)"]


def executes(log):
    return [line[len("execute: "):] for line in log if line.startswith("execute: ")]


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def filing_pdf_job(folder, quality):
    return ("[Summary]\n1=filing\n[1]\nSource=4\nMode=0\nDate And Time=0\nString Prefix=Letter\n"
            f"[1\\Folder]\n1={folder}\n[1\\Color]\nFormat=5\nPDF Single File=1\nJPEG Image Quality={quality}\n")


class ReadirisTest(BridgeTestCase):
    prefix = "bridges-readiris"
    applications = ("readiris",)

    def test_seven_pages_three_to_a_document_go_to_a_readiris_started_for_each_document(self):
        self.runner.device(Pages=7)
        out, win = self.runner.folder("ri")
        self.assertTrue(self.runner.run_job(app_job("ocr", "ReadIris", win, private="Format=1\nPagesToFile=3\n")))
        log = self.runner.log("readiris")
        # Not running: started with "-nologo" for every document and told to end.
        self.assertEqual([line for line in log if line.startswith("command: ")],
                         ['command: "C:\\Program Files\\Other Makers\\Readiris\\Readiris.exe" -nologo'] * 3)
        self.assertEqual(log.count("ended"), 3)
        commands = executes(log)
        inputs = [c[len("[INPUT]("):-1] for c in commands if c.startswith("[INPUT](")]
        self.assertEqual(len(inputs), 7)
        self.assertEqual(len(set(inputs)), 7)
        expected, pages = [], iter(inputs)
        for k, count in ((1, 3), (2, 3), (3, 1)):
            expected += ["[NEW_DOCUMENT]", "[FMTTEXT](14,1,0)", "[PAGE_DESKEW](OFF)", "[AUTO_ORIENTATION](OFF)"]
            expected += SETTINGS
            for _ in range(count):
                expected += [f"[INPUT]({next(pages)})", "[SCAN_MULTIPAGE]"]
            expected += [f"[OUTPUT]({win}\\Doc0{k}.txt,NEW)", "[OCR]", "[NEW_DOCUMENT]", "[ENDAPPLICATION]"]
        self.assertEqual(commands, expected)
        # Every page was there when Readiris took it, and is gone afterwards.
        self.assertEqual(len([line for line in log if line.startswith("page: ")]), 7)
        for page in inputs:
            self.assertRegex(page, r"\\\d{14}-\d{2}\.jpg$")
            self.assertFalse(os.path.exists(linux_path(self.runner.wine, page)), page)
        self.assertEqual(self.new_jpegs(), [])
        self.assertEqual(sorted(os.listdir(out)), ["Doc01.txt", "Doc02.txt", "Doc03.txt"])
        with open(os.path.join(out, "Doc03.txt")) as text:
            self.assertEqual(text.read().splitlines()[1:], [inputs[6]])

    def test_pdf_output_with_output_style_one_sends_the_advanced_options_and_style_zero_none(self):
        pdf = "ocr\\OCR Application\\1\\--Default\\PDF"
        for name, value in (("Output Style", 1), ("Retain DPI", 0), ("Max Dpi", 400), ("Reduce Color to BW", 0),
                            ("Quality", 8)):
            self.runner.manager_value(pdf, name, value)
        try:
            out, win = self.runner.folder("ri-pdf")
            private = "Format=2\nPage Single File=1\nPrimary Language=3\nSecondary Language=4\nPaper Deskew=1\n"
            self.assertTrue(self.runner.run_job(app_job("ocr", "readiris", win, private=private)))
            commands = executes(self.runner.log("readiris"))
            self.assertEqual(commands[:13], [
                "[NEW_DOCUMENT]", "[FMTTEXT](54,1,0)", "[INCLUDEGRAPHICS](ON)", "[PDF_EMBED_FONTS](ON)",
                "[ENCODECOLORS](ON)", "[OPTIONS_GRAPHICS_ADVANCED](400,0,8)", "[PDF_PARAMS](ON)",
                "[LANGUAGE_OCR](3)", "[LANGUAGE_SEC_OCR](4)", "[PAGE_DESKEW](ON)", "[AUTO_ORIENTATION](OFF)",
                "[PAGEANALYSIS](ON)", "[INTERLEARN](OFF)"])
            self.assertEqual(commands[-4:], [f"[OUTPUT]({win}\\Doc01.pdf,NEW)", "[OCR]", "[NEW_DOCUMENT]",
                                             "[ENDAPPLICATION]"])
            self.assertEqual(sum(c.startswith("[INPUT](") for c in commands), 3)

            self.runner.manager_value(pdf, "Output Style", 0)
            self.assertTrue(self.runner.run_job(app_job("ocr", "readiris", win, private="Format=2\n")))
            commands = executes(self.runner.log("readiris"))
            self.assertEqual(commands[:7], ["[NEW_DOCUMENT]", "[FMTTEXT](53,1,0)", "[INCLUDEGRAPHICS](OFF)",
                                            "[PDF_EMBED_FONTS](ON)", "[ENCODECOLORS](ON)", "[PAGE_DESKEW](OFF)",
                                            "[AUTO_ORIENTATION](OFF)"])
            self.assertFalse([c for c in commands if c.startswith(("[OPTIONS_GRAPHICS", "[PDF_PARAMS]"))])
        finally:
            for name in ("Output Style", "Retain DPI", "Max Dpi", "Reduce Color to BW", "Quality"):
                self.runner.manager_value(pdf, name, None)

    def test_readiris_makes_the_pdf_files_of_filing_jobs_at_the_job_quality(self):
        for quality, readiris_quality in ((75, 187), (0, 2)):
            out, win = self.runner.folder(f"engine{quality}")
            before = self.runner.temp_files("*.bmp")
            self.assertTrue(self.runner.run_job(filing_pdf_job(win, quality)))
            commands = executes(self.runner.log("readiris"))
            pages = [c[len("[INPUT]("):-1] for c in commands if c.startswith("[INPUT](")]
            self.assertEqual(len(pages), 3)
            expected = ["[NEW_DOCUMENT]", "[FMTTEXT](53,1,0)", f"[OPTIONS_GRAPHICS_ADVANCED](0,0,{readiris_quality})",
                        "[PDF_PARAMS](ON)", "[INTERLEARN](OFF)", "[DISABLEWNGNOWINDOW](ON)", "[HIDE]",
                        "[DISPLAY_PROGRESS](ON)", "[FORCE_AS_300DPI](OFF)"]
            for page in pages:
                expected += [f"[INPUT]({page})", "[SCAN_MULTIPAGE]"]
            expected += [f"[SAVEIMG_MULTI]({win}\\Letter01.pdf,99)", "[NEW_DOCUMENT]", "[ENDAPPLICATION]"]
            self.assertEqual(commands, expected)
            self.assertEqual(os.listdir(out), ["Letter01.pdf"])
            self.assertEqual(pdf_pages(os.path.join(out, "Letter01.pdf")), 3)
            self.assertEqual(self.runner.temp_files("*.bmp"), before)

    def test_an_unreachable_readiris_leaves_the_pdf_to_our_library(self):
        self.runner.behaviour("readiris", "silent")
        self.runner.waits(window=3)
        out, win = self.runner.folder("unreachable")
        before = self.runner.temp_files("*.bmp")
        self.assertTrue(self.runner.run_job(filing_pdf_job(win, 75)))
        log = self.runner.log("readiris")
        self.assertEqual(len([line for line in log if line.startswith("command: ")]), 1)
        self.assertEqual(executes(log), [])
        self.assertEqual(os.listdir(out), ["Letter01.pdf"])
        self.assertEqual(pdf_pages(os.path.join(out, "Letter01.pdf")), 3)
        self.assertEqual(self.runner.temp_files("*.bmp"), before)

    def test_without_any_pdf_engine_the_pages_stay_and_the_user_is_told_where(self):
        self.runner.behaviour("readiris", "fail")
        library = self.runner.program_folder("PdfLib.dll")
        os.rename(library, library + ".away")
        try:
            out, win = self.runner.folder("nopdf")
            before = self.runner.temp_files("*.bmp")
            process = self.runner.start_job(filing_pdf_job(win, 75))
            box = self.runner.wine.ui("msgbox", title="Quillet", timeout_ms=60000)
            self.assertIn("Scanned pages kept: 3.", box)
            folder = box.rstrip().splitlines()[-1]
            self.assertRegex(folder, r"^C:\\users\\.*\\Quillet\\Kept Pages\\")
            self.runner.wine.ui("press", "OK", title="Quillet")
            self.assertTrue(self.runner.finish(process))
            self.assertEqual(self.runner.temp_files("*.bmp"), before)
            self.assertEqual(sorted(os.listdir(self.runner.wine.drive_c(*folder[3:].split("\\")))),
                             ["Page 001.bmp", "Page 002.bmp", "Page 003.bmp"])
            self.assertFalse(os.path.isdir(out) and os.listdir(out))
            # Readiris refused the script: it received it, but wrote nothing.
            self.assertIn("[SAVEIMG_MULTI]", "".join(executes(self.runner.log("readiris"))))
        finally:
            os.rename(library + ".away", library)

    def test_pages_of_documents_readiris_never_received_stay(self):
        self.runner.behaviour("readiris", "silent")
        self.runner.waits(window=3)
        out, win = self.runner.folder("ri-kept")
        self.assertTrue(self.run_keeping(app_job("ocr", "readiris", win, private="PagesToFile=2\n"), 3, "readiris"))
        self.assertFalse(os.path.isdir(out) and os.listdir(out))

    def test_send_to_gets_the_output_that_exists_once_the_delay_seconds_are_waited(self):
        # The DI Capture stand-in serves as the "Send To" program: it logs its command line.
        self.runner.log("dicapture")
        cases = (  # (name, "Delay seconds", output written late by ms, "Launch Export Application", handed over)
            ("late-no-delay", 0, 4000, 1, False),
            ("no-launch", 0, 0, 0, False),
            ("late-within-delay", 10, 4000, 1, True),
        )
        try:
            for name, delay, late, launch, handed in cases:
                self.runner.manager_value(VERSION_KEY, "Delay seconds", delay)
                self.runner.behaviour("readiris", Output_Delay=late)
                out, win = self.runner.folder(name)
                self.assertTrue(self.runner.run_job(app_job(
                    "ocr", "readiris", win, private=f"Format=1\nPage Single File=1\nSend To={SEND_TO}\n",
                    extra=f"Launch Export Application={launch}\n")), name)
                # Readiris wrote its output in every case, late or not.
                wait_until(lambda: os.path.exists(os.path.join(out, "Doc01.txt")), 20, what=f"{name} output")
        finally:
            self.runner.manager_value(VERSION_KEY, "Delay seconds", None)
        commands = wait_until(lambda: [line for line in self.runner.log("dicapture") if line.startswith("command: ")],
                              20, what="the Send To program")
        # Only the case whose output was there at the hand-over reached it.
        self.assertEqual(len(commands), 1, commands)
        self.assertRegex(commands[0], r'^command: "?C:\\Program Files\\Other Makers\\DI Capture\\DICapture\.exe"? '
                                      r'"C:\\out\\late-within-delay\\Doc01\.txt"$')

    def test_pages_past_the_last_document_name_stay_for_the_user(self):
        # Serial numbers 8 and 9 name the documents of pages 1 and 2; page 3
        # finds no name (message 8 for it and for the document after it).
        out, win = self.runner.folder("ri-unnamed")
        job = app_job("ocr", "readiris", win, private="Format=1\nPagesToFile=1\n",
                      pages_to_name="Date And Time=0\nString Prefix=Doc\nSerial Number=8\nPad=1\n")
        self.assertTrue(self.run_keeping(job, 1, "readiris", other_boxes=2))
        for box in self.other_boxes:
            self.assertIn("the last one is 9.", box)
        log = self.runner.log("readiris")
        recognised = [line.split(" ")[1] for line in log if line.startswith("page: ")]
        self.assertEqual((len(recognised), sorted(os.listdir(out))), (2, ["Doc8.txt", "Doc9.txt"]))
        kept = self.new_jpegs()
        self.assertNotIn(os.path.basename(kept[0]), [name.split("\\")[-1] for name in recognised])
        for page in kept:
            os.remove(page)

    def test_pages_stay_when_readiris_refuses_them_or_cannot_be_started(self):
        cases = (  # (name, command refused, private settings, program missing, pages Readiris logged)
            ("input-refused", "[INPUT]", "PagesToFile=2\n", False, 0),
            ("ocr-refused", "[OCR]", "PagesToFile=2\n", False, 3),
            ("ocr-refused-single-file", "[OCR]", "Page Single File=1\n", False, 3),
            ("program-missing", "", "PagesToFile=2\n", True, 0),
        )
        for name, refused, private, missing, logged in cases:
            with self.subTest(name):
                self.before = self.runner.temp_files("*.jpg")
                self.runner.behaviour("readiris", Refuse=refused)
                self.runner.waits(window=3)
                out, win = self.runner.folder(name)
                if missing:
                    with self.runner.program_replaced("readiris"):
                        self.assertTrue(self.run_keeping(app_job("ocr", "readiris", win, private=private), 3,
                                                         "readiris"))
                else:
                    self.assertTrue(self.run_keeping(app_job("ocr", "readiris", win, private=private), 3, "readiris"))
                log = self.runner.log("readiris")
                self.assertEqual(len([line for line in log if line.startswith("page: ")]), logged)
                kept = self.new_jpegs()
                self.assertEqual(len(kept), 3)
                for page in kept:
                    os.remove(page)
                if refused == "[OCR]":
                    self.assertFalse(os.path.isdir(out) and os.listdir(out))


if __name__ == "__main__":
    harness.main()

"""Command-line OCR programs with their stand-ins: DI Express's list files
and options, FineReader's one input per document, MaxReader's data file and
window, THOCR's output path, and the bounded waits that keep the pages."""
import glob
import os
import re
import unittest

from bridge_runner import BridgeTestCase, app_job, linux_path
from product import PMDATA_LOG
import harness


def runs(log):
    """The stand-in's runs: (command line, list lines, pages found, pages missing) each."""
    found = []
    for line in log:
        if line.startswith("command: "):
            found.append((line[len("command: "):], [], [], []))
        elif line.startswith("list: "):
            found[-1][1].append(line[len("list: "):])
        elif line.startswith("page: "):
            found[-1][2].append(line.split(" ")[1])
        elif line.startswith("missing: "):
            found[-1][3].append(line[len("missing: "):])
    return found


class OcrProgramTest(BridgeTestCase):
    prefix = "bridges-ocr-programs"
    applications = ("di express", "finereader", "maxreader", "thocr")

    def test_di_express_gets_a_list_file_per_document_and_its_options(self):
        self.runner.device(Pages=5)
        out, win = self.runner.folder("hw")
        private = "PagesToFile=2\nAuto Deskew=1\nAuto Rotate=0\nPDF Quality=4\nPrimary Language=01german\n"
        self.assertTrue(self.runner.run_job(app_job("ocr", "DI Express 6", win, private=private)))
        found = runs(self.runner.log("di express"))
        self.assertEqual([len(run[1]) for run in found], [2, 2, 1])
        self.assertEqual([run[3] for run in found], [[], [], []])
        for k, (line, listed, present, _) in enumerate(found, start=1):
            self.assertRegex(line, r'^"C:\\Program Files\\Other Makers\\DI Express\\HWOCR.exe" '
                                   rf'-O"C:\\out\\hw\\Doc0{k}.txt" -Ftxt -Q4 '
                                   r'-I"C:\\users\\.*\\Temp\\HWOCRInput.txt" -Lgerman -Cnotori$')
            self.assertEqual(listed, present)
        self.assertEqual(sorted(os.listdir(out)), ["Doc01.txt", "Doc02.txt", "Doc03.txt"])
        self.assertEqual(self.new_jpegs(), [])

    def test_documents_never_share_a_name(self):
        # An application adds the extension to its document's name, so the
        # names must differ before it: documents of one second by their
        # suffix, a serial name by the document an earlier job left.
        cases = [
            # (case, pages, ms between pages, naming (none: serial names), runs of the job, documents made)
            ("one second, several documents", 6, 400, {"pages_to_name": "Date And Time=1\nPrefix Type=2\n"}, 1, 6),
            ("a serial name of the job before", 1, 0, {}, 2, 2),
        ]
        for case, pages, interval, naming, runs_of_job, documents in cases:
            with self.subTest(case=case):
                self.setUp()
                self.runner.device(Pages=pages, Page_Interval=interval)
                out, win = self.runner.folder("names")
                job = app_job("ocr", "DI Express 6", win, private="PagesToFile=1\n", **naming)
                try:
                    for _ in range(runs_of_job):
                        self.assertTrue(self.runner.run_job(job))
                finally:
                    self.runner.device(Page_Interval=0)
                outputs = [re.search(r' -O"([^"]+)"', run[0]).group(1) for run in runs(self.runner.log("di express"))]
                self.assertEqual(len(outputs), documents)
                self.assertEqual(len(set(outputs)), documents, outputs)
                self.assertEqual(len(os.listdir(out)), documents, outputs)
                if not naming:
                    self.assertIn("Doc01.txt", os.listdir(out))

    def test_di_express_gets_every_page_of_a_single_document(self):
        # "PagesToFile" counts the pages of each of several documents; with
        # one document of every page all of them must reach it, since the
        # pages are deleted once DI Express has run.
        self.runner.device(Pages=4)
        out, win = self.runner.folder("hwsingle")
        self.assertTrue(self.runner.run_job(app_job("ocr", "DI Express 6", win,
                                                    private="Page Single File=1\nPagesToFile=1\n")))
        found = runs(self.runner.log("di express"))
        self.assertEqual(len(found), 1)
        self.assertEqual((len(found[0][1]), len(found[0][2]), found[0][3]), (4, 4, []))
        self.assertEqual(os.listdir(out), ["Doc01.txt"])

    def test_finereader_recognises_one_input_per_document_and_keeps_the_pages_it_never_got(self):
        self.runner.device(Pages=5)
        out, win = self.runner.folder("fr")
        self.assertTrue(self.run_keeping(app_job("ocr", "FineReader", win, private="PagesToFile=2\nFormat=3\n"
                                                 "Show Options Dialog=0\n"), 2, "finereader"))
        found = runs(self.runner.log("finereader"))
        self.assertEqual(len(found), 3)
        for k, (line, _, present, missing) in enumerate(found, start=1):
            self.assertRegex(line, r'^"C:\\Program Files\\Other Makers\\FineReader\\FineReader.exe" '
                                   rf'/out "C:\\out\\fr\\Doc0{k}.pdf" /lang english \S+$')
            self.assertEqual((len(present), missing), (1, []))
        self.assertEqual(sorted(os.listdir(out)), ["Doc01.pdf", "Doc02.pdf", "Doc03.pdf"])
        # The input kind FineReader accepts (2: JPEG); inputs 4 and 5 stay,
        # the three it recognised go.
        self.assertEqual(len(self.new_jpegs()), 2)

    def test_maxreader_gets_every_page_through_its_data_library_and_is_waited_for(self):
        pmdata = self.runner.program_folder(PMDATA_LOG)
        if os.path.exists(pmdata):
            os.remove(pmdata)
        out, win = self.runner.folder("mr")
        self.assertTrue(self.runner.run_job(app_job("ocr", "maxreader", win, private="Format=5\n"
                                                    "Page Single File=1\n")))
        log = self.runner.log("maxreader")
        found = runs(log)
        self.assertEqual(len(found), 1)
        self.assertRegex(found[0][0], r'^"?C:\\Program Files\\Other Makers\\MaxReader\\MaxReader.exe"? '
                                      r'/target=SAVED /filetype=slk /filename=C:\\out\\mr\\\S+ /r \S+DCCR.Fle$')
        data = [line[len("data: "):] for line in log if line.startswith("data: ")]
        self.assertEqual(data[0], "count 3")
        self.assertEqual(len(data), 4)
        self.assertEqual((len(found[0][2]), found[0][3]), (3, []))
        with open(pmdata) as calls:
            names = [line.split(":")[0] for line in calls.read().splitlines()]
        self.assertEqual(names, ["openPMData", "writePMData_count"] + ["writePMData_fileName"] * 3 + ["closePMData"])
        self.assertEqual(os.listdir(out), ["Doc01.slk"])
        self.assertEqual(self.new_jpegs(), [])

    def test_maxreader_gets_each_document_its_own_pages(self):
        # Five pages, two to a document: the last document gets what is left,
        # each page goes to one document only, and all of them go at the end.
        self.runner.device(Pages=5)
        out, win = self.runner.folder("mrsplit")
        self.assertTrue(self.runner.run_job(app_job("ocr", "maxreader", win, private="Format=5\n"
                                                    "Page Single File=0\nPagesToFile=2\n")))
        log = self.runner.log("maxreader")
        found = runs(log)
        self.assertEqual([(len(run[2]), run[3]) for run in found], [(2, []), (2, []), (1, [])])
        pages = [page for run in found for page in run[2]]
        self.assertEqual(len(set(pages)), 5, pages)
        self.assertEqual([line for line in log if line.startswith("data: count")],
                         ["data: count 2", "data: count 2", "data: count 1"])
        self.assertEqual(sorted(os.listdir(out)), ["Doc01.slk", "Doc02.slk", "Doc03.slk"])
        self.assertEqual(self.new_jpegs(), [])

    def test_pages_past_the_last_document_name_stay_for_the_user(self):
        # Serial numbers 8 and 9 name the documents of pages 1 and 2; pages 2
        # and 3 find no name for the document after theirs (message 8 each).
        for application, extension in (("di express", "txt"), ("maxreader", "doc")):
            with self.subTest(application):
                self.before = self.runner.temp_files("*.jpg")
                out, win = self.runner.folder("unnamed")
                job = app_job("ocr", application, win, private="PagesToFile=1\n",
                              pages_to_name="Date And Time=0\nString Prefix=Doc\nSerial Number=8\nPad=1\n")
                self.assertTrue(self.run_keeping(job, 1, application, other_boxes=2))
                for box in self.other_boxes:
                    self.assertIn("the last one is 9.", box)
                found = runs(self.runner.log(application))
                self.assertEqual([(len(run[2]), run[3]) for run in found], [(1, []), (1, [])])
                self.assertEqual(sorted(os.listdir(out)), [f"Doc8.{extension}", f"Doc9.{extension}"])
                kept = self.new_jpegs()
                received = [os.path.basename(page) for run in found for page in run[2]]
                self.assertNotIn(os.path.basename(kept[0]), [name.split("\\")[-1] for name in received])
                for page in kept:
                    os.remove(page)

    def test_a_prefix_that_makes_a_path_names_no_document_and_nothing_is_scanned(self):
        wine = self.runner.wine
        outside = lambda: glob.glob(wine.drive_c("x*")) + glob.glob(wine.drive_c("out", "x*"))
        for prefix in ("..\\..\\x", "../x", "C:x"):
            with self.subTest(prefix=prefix):
                out, win = self.runner.folder("climb")
                scanned = self.runner.scanned()
                job = app_job("ocr", "di express", win, private="PagesToFile=1\n",
                              pages_to_name=f"Date And Time=0\nString Prefix={prefix}\nSerial Number=1\n")
                _, boxes = self.runner.run_answering(job)
                self.assertEqual(len(boxes), 1, boxes)
                self.assertIn("cannot contain", boxes[0])
                self.assertEqual((outside(), os.listdir(out) if os.path.isdir(out) else [],
                                  runs(self.runner.log("di express")), self.runner.scanned() - scanned),
                                 ([], [], [], 0))

    def test_maxreader_is_not_started_when_its_data_file_cannot_be_opened(self):
        pmdata = self.runner.program_folder(PMDATA_LOG)
        if os.path.exists(pmdata):
            os.remove(pmdata)
        _, win = self.runner.folder("mr-nodata")
        # A folder where the data file goes: the data library's open fails.
        with self.runner.in_the_way("DCCR.Fle"):
            self.assertTrue(self.run_keeping(app_job("ocr", "maxreader", win, private="PagesToFile=3\n"), 3,
                                             "maxreader"))
        self.assertEqual(runs(self.runner.log("maxreader")), [])
        with open(pmdata) as calls:
            self.assertEqual([line.split(":")[0] for line in calls.read().splitlines()], ["openPMData"])
        for page in self.new_jpegs():
            os.remove(page)

    def test_thocr_writes_into_the_first_document_name_and_its_pages_outlive_its_start(self):
        self.runner.behaviour("thocr", "slow", 2000)
        out, win = self.runner.folder("th")
        self.assertTrue(self.runner.run_job(app_job("ocr", "thocr", win, private="Format=2\n")))
        found = runs(self.runner.log("thocr"))
        self.assertEqual(len(found), 1)
        line, listed, present, missing = found[0]
        self.assertRegex(line, r'^"C:\\Program Files\\Other Makers\\THOCR\\THOCR.exe" /b "C:\\users\\.*\\Temp\\'
                               r'THO[0-9a-f]+\.tmp" /l /r /e /o "C:\\out\\th\\Doc01\."$')
        self.assertEqual((len(present), missing), (3, []))
        self.assertEqual(listed, present)
        # The file system drops the final dot of "Doc01.".
        self.assertEqual(os.listdir(out), ["Doc01"])
        self.assertEqual(self.new_jpegs(), [])

    def test_programs_that_run_past_their_bound_keep_the_pages(self):
        self.runner.waits(program=3)
        for application in ("di express", "maxreader"):
            self.runner.behaviour(application, "silent")
            _, win = self.runner.folder("bound")
            self.assertTrue(self.run_keeping(app_job("ocr", application, win, private="PagesToFile=3\n"), 3,
                                             application), application)
            self.before = self.runner.temp_files("*.jpg")

    def test_pages_stay_when_an_ocr_program_cannot_be_started_or_given_its_list(self):
        self.runner.waits(program=3)
        cases = (  # (name, application, what goes wrong, job accepted)
            ("di-express-missing", "di express", lambda: self.runner.program_replaced("di express"), False),
            ("di-express-no-program", "di express",
             lambda: self.runner.program_replaced("di express", b"MZ no program"), True),
            ("di-express-list-in-the-way", "di express", lambda: self.runner.in_the_way("HWOCRInput.txt"), True),
            ("finereader-missing", "finereader", lambda: self.runner.program_replaced("finereader"), False),
            ("maxreader-no-program", "maxreader",
             lambda: self.runner.program_replaced("maxreader", b"not a program"), True),
            ("thocr-missing", "thocr", lambda: self.runner.program_replaced("thocr"), True),
        )
        for name, application, trouble, accepted in cases:
            with self.subTest(name):
                with trouble():
                    self.assert_pages_kept(name, "ocr", application, private="PagesToFile=3\n", accepted=accepted)
                self.runner.wine.stop_processes()

    def test_a_document_name_past_the_path_limit_is_refused_before_any_page_is_scanned(self):
        for length, accepted in ((259, True), (260, False)):
            with self.subTest(length=length):
                # "C:\out\<120>\<k>\Doc01." of `length` characters, the document name of the job.
                folder = "C:\\out\\" + "a" * 120 + "\\" + "b" * (length - 135)
                self.assertEqual(len(folder + "\\Doc01."), length)
                # Made from the host, past the length that Windows makes a folder of: DI Express writes its
                # document there, and a run that writes none keeps its pages.
                os.makedirs(linux_path(self.runner.wine, folder), exist_ok=True)
                scanned = self.runner.scanned()
                self.before = self.runner.temp_files("*.jpg")
                self.assertTrue(self.runner.run_job(app_job("ocr", "di express", folder, private="PagesToFile=3\n")))
                found = runs(self.runner.log("di express"))
                if accepted:
                    self.assertEqual(self.runner.scanned() - scanned, 3)
                    self.assertEqual([(len(run[2]), run[3]) for run in found], [(3, [])])
                    self.assertIn(folder + "\\Doc01.txt", found[0][0])
                    self.assertTrue(os.path.isfile(linux_path(self.runner.wine, folder + "\\Doc01.txt")))
                    self.assertEqual(self.new_jpegs(), [])
                else:
                    # Refused before the scan: the pages stay in the scanner, nothing is started.
                    self.assertEqual(self.runner.scanned(), scanned)
                    self.assertEqual(found, [])
                    self.assertEqual(self.new_jpegs(), [])


if __name__ == "__main__":
    harness.main()

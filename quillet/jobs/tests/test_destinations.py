"""Where a job's files go: a printer, the mail program, an FTP server, a program."""
import glob
import os
import subprocess
import unittest

from cups_printer import CupsPdfPrinter
from ftp_server import FtpServer
import harness
from harness import BIN, wait_until
from mapi_recorder import MapiRecorder
from product import LAST_SCAN_SETTINGS
from test_jobs import LOST_MESSAGE, JobTestCase, identify, job_file, pdf_pages


class MailJobTest(JobTestCase):
    prefix = "quillet-jobs-mail"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.recorder = MapiRecorder(cls.runner.program_folder())

    def setUp(self):
        self.runner.device(Pages=3, Unsaveable_Pages="", Scan_Result=1)

    def mail_job(self, folder):
        return job_file("e-mail", folder, mode_section="Format=2\n")

    def test_the_files_open_in_the_compose_window(self):
        self.recorder.answer()
        out, win = self.runner.folder("mail")
        self.runner.run_job(1, self.mail_job(win), env=self.recorder.env(self.runner.wine))
        calls = self.recorder.calls()
        self.assertEqual([c["call"] for c in calls],
                         ["MAPIInitialize", "MAPILogon", "MAPISendMail", "MAPILogoff", "MAPIUninitialize"])
        send = calls[2]
        self.assertEqual(int(send["flags"], 0), 8)          # MAPI_DIALOG
        self.assertEqual(int(send["message_flags"], 0), 2)  # MAPI_RECEIPT_REQUESTED
        self.assertEqual(int(calls[1]["flags"], 0), 3)      # MAPI_LOGON_UI | MAPI_NEW_SESSION
        names = sorted(os.listdir(out))
        self.assertEqual(len(names), 3)
        self.assertEqual(sorted(send[f"path{i}"].rsplit("\\", 1)[1] for i in range(1, 4)), names)

    def test_searchable_pdf_pages_are_mailed_as_real_pdf_files(self):
        # Format entry 9 is the product's "Searchable PDF" (code 13): the
        # attachments must be PDF files, not page bitmaps under a .pdf name.
        self.recorder.answer()
        out, win = self.runner.folder("mailpdf")
        self.runner.run_job(1, job_file("e-mail", win, mode_section="Format=9\n"),
                            env=self.recorder.env(self.runner.wine))
        send = {c["call"]: c for c in self.recorder.calls()}["MAPISendMail"]
        attached = [send[f"path{i}"].rsplit("\\", 1)[1] for i in range(1, 4)]
        self.assertEqual(sorted(attached), sorted(os.listdir(out)))
        for name in attached:
            self.assertTrue(name.endswith(".pdf"), name)
            self.assertEqual(pdf_pages(os.path.join(out, name)), 1, name)

    def test_only_files_that_were_written_are_attached(self):
        # Simple MAPI refuses a whole message for one attachment it cannot
        # find: a page the Image Library refused, or the multi-page TIFF of a
        # scan that delivered nothing, must not hold back the others.
        cases = [
            # (case, Format entry, device, pages in each attached file, or None: no mail at all)
            ("multi-page TIFF", 6, dict(Pages=3), [3]),
            ("a refused page", 2, dict(Pages=3, Unsaveable_Pages="2"), [1, 1]),
            ("a refused TIFF page", 6, dict(Pages=3, Unsaveable_Pages="2"), [2]),
            ("an empty feeder", 6, dict(Pages=0, Scan_Result=0), None),
        ]
        for case, entry, device, attached_pages in cases:
            with self.subTest(case=case):
                self.setUp()
                self.runner.device(**device)
                self.recorder.answer()
                out, win = self.runner.folder("written")
                text = job_file("e-mail", win, mode_section=f"Format={entry}\n")
                env = self.recorder.env(self.runner.wine)
                if "Unsaveable_Pages" in device:
                    # The refused page is named to the user when the job ends.
                    box, = self.run_answering(text, env=env)
                    self.assertIn(LOST_MESSAGE + device["Unsaveable_Pages"] + ".", box)
                else:
                    self.runner.run_job(1, text, env=env)
                calls = {c["call"]: c for c in self.recorder.calls()}
                if attached_pages is None:
                    self.assertEqual(calls, {})
                    self.assertEqual(os.listdir(out), [])
                    continue
                send = calls["MAPISendMail"]
                attached = [send[f"path{i}"] for i in range(1, len(attached_pages) + 1)]
                self.assertNotIn(f"path{len(attached_pages) + 1}", send)
                names = sorted(p.rsplit("\\", 1)[1] for p in attached)
                self.assertEqual(names, sorted(os.listdir(out)))
                self.assertEqual([len(identify(os.path.join(out, n))) for n in names], attached_pages)

    def test_a_failed_send_falls_back_to_send_documents_and_an_abort_does_not(self):
        for answer, fallback in ((2, True), (1, False)):
            self.recorder.answer(MAPISendMail=answer)
            out, win = self.runner.folder(f"mail{answer}")
            self.runner.run_job(1, self.mail_job(win), env=self.recorder.env(self.runner.wine))
            calls = {c["call"]: c for c in self.recorder.calls()}
            self.assertEqual("MAPISendDocuments" in calls, fallback, answer)
            if fallback:
                paths = calls["MAPISendDocuments"]["paths"].split(";")
                self.assertEqual(sorted(p.rsplit("\\", 1)[1] for p in paths), sorted(os.listdir(out)))

    def test_a_failed_logon_sends_the_documents_without_a_session(self):
        self.recorder.answer(MAPILogon=3)
        out, win = self.runner.folder("logon")
        self.runner.run_job(1, self.mail_job(win), env=self.recorder.env(self.runner.wine))
        calls = [c["call"] for c in self.recorder.calls()]
        self.assertIn("MAPISendDocuments", calls)
        self.assertNotIn("MAPISendMail", calls)
        self.assertNotIn("MAPILogoff", calls)

    def test_without_a_mail_library_the_user_is_told(self):
        wine = self.runner.wine
        os.rename(self.recorder.folder + "/Mapi32.dll", self.recorder.folder + "/Mapi32.away")
        try:
            out, win = self.runner.folder("nomail")
            env = {"WINEDLLOVERRIDES": wine.env["WINEDLLOVERRIDES"] + ";mapi32=d"}
            process = self.runner.start_job(1, self.runner.write_job(self.mail_job(win)), env=env)
            self.assertIn("No e-mail program", wine.ui("msgbox", title="Quillet", timeout_ms=60000))
            wine.ui("press", "OK", title="Quillet")
            self.assertTrue(self.runner.finish(process))
            self.assertEqual(len(os.listdir(out)), 3)  # the pages stay where they were saved
        finally:
            os.rename(self.recorder.folder + "/Mapi32.away", self.recorder.folder + "/Mapi32.dll")


class FtpJobTest(JobTestCase):
    prefix = "quillet-jobs-ftp"

    def ftp_job(self, folder, server, **session):
        values = {"Host Name": "127.0.0.1", "Port": server.port, "Username": server.user,
                  "Password": server.password, "Passive": 1, "Remote Folder": "/scans"}
        values.update(session)
        lines = "".join(f"{k}={v}\n" for k, v in values.items())
        return job_file("ftp", folder, mode_section="Format=2\n") + f"[1\\Session\\1]\n{lines}"

    def server_root(self, name):
        root = os.path.join(self.runner.wine.prefix, "..", f"ftp-{name}", "root")
        subprocess.run(["rm", "-rf", os.path.dirname(root)], check=True)
        os.makedirs(root)
        return os.path.abspath(root)

    def test_files_are_uploaded_into_a_created_folder_and_deleted_when_asked(self):
        for passive in (1, 0):
            root = self.server_root(f"upload{passive}")
            with FtpServer(root) as server:
                out, win = self.runner.folder(f"ftp{passive}")
                # Only the low 16 bits of the port count.
                self.runner.run_job(1, self.ftp_job(win, server, Port=server.port + 65536, Passive=passive,
                                                    **{"Delete File": 1}))
            uploaded = sorted(os.listdir(os.path.join(root, "scans")))
            self.assertEqual(len(uploaded), 3, f"passive {passive}")
            for name in uploaded:
                kind = subprocess.run(["identify", "-format", "%m", os.path.join(root, "scans", name)],
                                      capture_output=True, text=True).stdout
                self.assertEqual(kind, "JPEG")
            self.assertEqual(os.listdir(out), [])

    def test_files_the_server_refuses_stay_even_when_deletion_is_asked(self):
        # The login and the folder change succeed, the first file's transfer
        # is refused: the upload stops, no local file goes, and the user
        # learns how many files are left and where.
        root = self.server_root("readonly")
        os.makedirs(os.path.join(root, "scans"))
        with FtpServer(root, writable=False) as server:
            out, win = self.runner.folder("readonly")
            box, = self.run_answering(self.ftp_job(win, server, **{"Delete File": 1}))
        self.assertIn("broke off: 3 files were not uploaded", box)
        self.assertEqual(box.rstrip().splitlines()[-1], win)
        self.assertEqual(len(os.listdir(out)), 3)
        self.assertEqual(os.listdir(os.path.join(root, "scans")), [])

    def test_a_protected_password_is_opened_before_the_login(self):
        result = self.runner.wine.run(os.path.join(BIN, "protect_probe.exe"), "s3cret")
        protected = result.stdout.strip()
        self.assertTrue(protected.startswith("protected:"), result.stdout + result.stderr)
        root = self.server_root("protected")
        with FtpServer(root) as server:
            out, win = self.runner.folder("protected")
            self.runner.run_job(1, self.ftp_job(win, server, Password=protected))
        self.assertEqual(len(os.listdir(os.path.join(root, "scans"))), 3)

    def test_a_refused_login_tells_the_user_and_keeps_the_files(self):
        wine = self.runner.wine
        root = self.server_root("refused")
        with FtpServer(root) as server:
            out, win = self.runner.folder("refused")
            process = self.runner.start_job(1, self.runner.write_job(
                self.ftp_job(win, server, Password="wrong", **{"Delete File": 1})))
            self.assertIn("FTP server cannot be reached", wine.ui("msgbox", title="Quillet", timeout_ms=60000))
            wine.ui("press", "OK", title="Quillet")
            self.assertTrue(self.runner.finish(process))
        self.assertEqual(len(os.listdir(out)), 3)
        self.assertFalse(os.path.exists(os.path.join(root, "scans")))

    def test_a_protected_password_that_does_not_open_is_never_sent(self):
        wine = self.runner.wine
        root = self.server_root("damaged")
        with FtpServer(root) as server:
            out, win = self.runner.folder("damaged")
            process = self.runner.start_job(1, self.runner.write_job(
                self.ftp_job(win, server, Password="protected:0badc0de")))
            self.assertIn("FTP server cannot be reached", wine.ui("msgbox", title="Quillet", timeout_ms=60000))
            wine.ui("press", "OK", title="Quillet")
            self.assertTrue(self.runner.finish(process))
        with open(os.path.join(os.path.dirname(root), "ftp-server.log")) as log:
            self.assertNotIn("0badc0de", log.read())
            self.assertEqual(len(os.listdir(out)), 3)


class ProgramJobTest(JobTestCase):
    prefix = "quillet-jobs-programs"
    device = {"Pages": 2}

    def script(self, name, text):
        path = self.runner.wine.drive_c("scan jobs", name)
        with open(path, "w", newline="\r\n") as f:
            f.write("@echo off\n" + text)
        return "C:\\scan jobs\\" + name

    def drop_folder(self, name):
        """An empty folder the started programs write into: (Linux path, Windows path)."""
        got, got_win = self.runner.folder(name)
        os.makedirs(got)
        return got, got_win

    def test_each_page_is_handed_to_the_program_in_its_own_folder(self):
        got, got_win = self.drop_folder("handed")
        program = self.script("take.bat", f'copy %1 "{got_win}" >nul\necho %CD%> "{got_win}\\cwd-%~n1.txt"\n')
        out, win = self.runner.folder("custom")
        self.runner.run_job(1, job_file("custom", win, extra="Date And Time=0\nString Prefix=Page",
                                        mode_section="Format=2\n") +
                            f"[1\\Applications\\1]\nExe Pathname={program}\nCommand Line=  %1\n")
        # The programs run on by themselves: wait for what they leave.
        left = [os.path.join(got, name) for name in ("Page00.jpg", "Page01.jpg", "cwd-Page00.txt", "cwd-Page01.txt")]
        wait_until(lambda: all(os.path.exists(f) and os.path.getsize(f) > 0 for f in left), timeout=30,
                   what="what both programs leave")
        self.assertEqual(sorted(n for n in os.listdir(got) if n.endswith(".jpg")), ["Page00.jpg", "Page01.jpg"])
        for page in ("Page00", "Page01"):
            with open(os.path.join(got, f"cwd-{page}.txt")) as cwd:
                self.assertEqual(cwd.read().strip().lower(), "c:\\scan jobs")

    def test_searchable_pdf_is_handed_over_as_a_real_pdf(self):
        got, got_win = self.drop_folder("handedpdf")
        program = self.script("takepdf.bat", f'copy %1 "{got_win}" >nul\n')
        out, win = self.runner.folder("custompdf")
        self.runner.run_job(1, job_file("custom", win, extra="Date And Time=0\nString Prefix=Doc",
                                        mode_section="Format=9\nPages2PDF=5\n") +
                            f"[1\\Applications\\1]\nExe Pathname={program}\nCommand Line=%1\n")
        handed = os.path.join(got, "Doc00.pdf")
        wait_until(lambda: os.path.exists(handed) and os.path.getsize(handed) > 0, timeout=30,
                   what="the PDF the program got")
        self.assertEqual(pdf_pages(handed), 2)
        self.assertEqual([n for n in os.listdir(got) if not n.endswith(".pdf")], [])

    def test_a_launch_only_job_starts_the_program_and_scans_nothing(self):
        got, got_win = self.drop_folder("launched")
        program = self.script("mark.bat", f'echo started> "{got_win}\\mark.txt"\n')
        self.runner.run_job(1, job_file("custom", "C:\\out\\never", extra="Launch Only=1") +
                            f"[1\\Applications\\1]\nExe Pathname={program}\n")
        wait_until(lambda: os.path.exists(os.path.join(got, "mark.txt")), timeout=30, what="the program's mark")
        self.assertIsNone(self.runner.binary(LAST_SCAN_SETTINGS))

    def test_a_filing_job_starts_its_program_after_the_scan(self):
        got, got_win = self.drop_folder("after")
        program = self.script("after.bat", f'copy "C:\\out\\filed\\*.jpg" "{got_win}" >nul\n')
        out, win = self.runner.folder("filed")
        self.runner.run_job(1, job_file("filing", win, extra="Date And Time=0\nLaunch App=1",
                                        mode_section="Format=2\n") +
                            f"[1\\Applications\\1]\nExe Pathname={program}\n")
        # The program saw every page of the scan.
        wait_until(lambda: len(os.listdir(got)) == 2, timeout=30, what="the program's copies")
        self.assertEqual(sorted(os.listdir(got)), ["Image01.jpg", "Image02.jpg"])


    def test_a_filing_job_whose_scan_fails_starts_no_program(self):
        got, got_win = self.drop_folder("failed-scan")
        program = self.script("started.bat", f'echo started>>"{got_win}\\started.txt"\n')
        out, win = self.runner.folder("failed")
        job = (job_file("filing", win, extra="Date And Time=0\nLaunch App=1", mode_section="Format=2\n") +
               f"[1\\Applications\\1]\nExe Pathname={program}\n")
        self.runner.device(Scan_Result=0)
        try:
            self.runner.run_job(1, job)
        finally:
            self.runner.device(Scan_Result=1)
        # The same job with a scan that works starts the program once; a start
        # by the failed job would have come before it.
        self.runner.run_job(1, job)
        started = os.path.join(got, "started.txt")
        wait_until(lambda: os.path.exists(started), timeout=30, what="the program's start")
        with open(started) as log:
            self.assertEqual(log.read().split(), ["started"])

class CopyJobTest(JobTestCase):
    prefix = "quillet-jobs-copy"
    device = {"Pages": 2}

    def printer_log(self):
        logs = glob.glob(self.runner.wine.drive_c("users", "*", "AppData", "Local", "Temp", "PrnDriver.log")) + \
            glob.glob(self.runner.wine.drive_c("users", "*", "Temp", "PrnDriver.log"))
        if not logs:
            return []
        with open(logs[0]) as log:
            return [dict(f.split("=", 1) for f in line.rstrip("\r\n").split("\t")) for line in log if line.strip()]

    def clear_log(self):
        for log in glob.glob(self.runner.wine.drive_c("users", "*", "*", "*", "Temp", "PrnDriver.log")) + \
                glob.glob(self.runner.wine.drive_c("users", "*", "Temp", "PrnDriver.log")):
            os.remove(log)

    def test_pages_are_printed_on_the_named_printer(self):
        self.clear_log()
        with CupsPdfPrinter() as printer:
            # A scale of 50 is there to be ignored: fitting the page prints at 100.
            self.runner.run_job(1, job_file("copy", "", extra="Printer Name=PDF\nCopies=1\nFit in Page=1\n"
                                            "Center On Page=1\nScale=50"), env=printer.env)
            pdfs = printer.wait_for_pdfs(1)
            self.assertEqual(sum(pdf_pages(p) for p in pdfs), 2)
        calls = self.printer_log()
        self.assertEqual([c["slot"] for c in calls], ["2", "5", "6", "6", "7"])
        page = calls[2]
        self.assertEqual((page["printer"], page["driver"]), ("PDF", "PDF"))
        self.assertEqual((page["scale"], page["flags"]), ("100", "0x12102"))

    def test_copies_centring_and_scale_reach_the_printer(self):
        self.clear_log()
        with CupsPdfPrinter() as printer:
            self.runner.run_job(1, job_file("copy", "", extra="Printer Name=PDF\nCopies=3\nCenter On Page=1\n"
                                            "Fit in Page=0\nScale=50"), env=printer.env)
            pdfs = printer.wait_for_pdfs(1)
            self.assertEqual(sum(pdf_pages(p) for p in pdfs), 6)
        page = [c for c in self.printer_log() if c["slot"] == "6"][0]
        self.assertEqual((page["copies"], page["scale"], page["flags"]), ("3", "50", "0x12110"))

    def test_a_printer_name_in_another_case_is_not_found_and_the_pages_are_kept(self):
        # The pages the printer did not take are the only copies of the sheets.
        self.clear_log()
        with CupsPdfPrinter() as printer:
            box, = self.run_answering(job_file("copy", "", extra="Printer Name=pdf\nScale=50"), env=printer.env)
            self.assertEqual(printer.job_count(), 0)
        self.assertIn("Scanned pages kept: 2. The printer did not take them.", box)
        folder, kept = self.kept_pages(box)
        self.assertEqual(kept, ["Page 001.png", "Page 002.png"])
        self.assertEqual([identify(os.path.join(folder, name))[0][0] for name in kept], ["PNG", "PNG"])
        calls = self.printer_log()
        self.assertEqual(calls[0]["slot"], "2")
        self.assertEqual((calls[0]["driver"], calls[0]["port"]), ("", ""))
        self.assertTrue(all(c["result"] in ("0", "-") for c in calls[1:]), calls)

    def test_without_the_printer_library_nothing_is_scanned_and_the_user_is_told(self):
        wine = self.runner.wine
        library = self.runner.program_folder("PrnDriver.dll")
        os.rename(library, library + ".away")
        try:
            process = self.runner.start_job(1, self.runner.write_job(job_file("copy", "", extra="Printer Name=PDF")))
            self.assertIn("PrnDriver.dll cannot be loaded", wine.ui("msgbox", title="Quillet", timeout_ms=60000))
            wine.ui("press", "OK", title="Quillet")
            self.assertTrue(self.runner.finish(process))
        finally:
            os.rename(library + ".away", library)
        self.assertIsNone(self.runner.binary(LAST_SCAN_SETTINGS))


if __name__ == "__main__":
    harness.main()

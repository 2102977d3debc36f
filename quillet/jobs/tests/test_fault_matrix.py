"""Every job kind against the faults that apply to it, one row each, and the
same checks on every row: each page the scanner delivered (its counters) is
in an output file, was received by the application or is kept and named to
the user; a message where the user needs one and none where nothing went
wrong for the user; the job's process ends in time without crashing; no
temporary page outlives the run unless it is kept; and the tray instance,
which runs throughout, still runs the next job.

A page is "kept and named" when a message box of the job ends with a folder's
full path on a line of its own: the pages are the files in that folder.

The rows share one prefix and one running tray instance; the test prints the
matrix of rows and outcomes, and fails when a row does not hold."""
import contextlib
import glob
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

from cups_printer import CupsPdfPrinter
from ftp_server import FtpServer
from harness import BIN, to_windows_path, wait_until
from mapi_recorder import MapiRecorder
from product import (APPLICATION_WAITS, DEVICE, PRODUCT, TITLE, ButtonJobs, installed_prefix,
                     manager_key, standin_file)
from test_jobs import LOST_MESSAGE, identify, job_file, pdf_pages

VSCAN = os.path.join(BIN, "vscan.exe")
USER_MANAGER = manager_key(PRODUCT, "HKCU")
# A job must end within this after its last page, boxes answered.
JOB_SECONDS = 90
# The files of the temporary folder that the check of left pages looks at: pages, and the journals of runs.
PAGES = (".bmp", ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".pdf", ".run")


def pages_in(path):
    """How many pages a file holds, by a real reader; 0 for what none can read."""
    if path.lower().endswith(".pdf"):
        try:
            return pdf_pages(path)
        except (subprocess.CalledProcessError, AttributeError):
            return 0
    try:
        return len(identify(path))
    except (subprocess.CalledProcessError, ValueError):
        return 0


def pages_in_folder(folder):
    if not os.path.isdir(folder):
        return 0
    return sum(pages_in(os.path.join(folder, name)) for name in os.listdir(folder)
               if os.path.isfile(os.path.join(folder, name)))


class Run:
    """What one job did: its boxes (text), how it ended, what the scanner delivered."""

    def __init__(self):
        self.boxes = []
        self.exit_code = None
        self.hung = False
        self.delivered = 0


class Row:
    """One case: a job kind against a fault, with the outcome a user must see.

    job(matrix, place) gives the job file's text for the place the fault made;
    fault(matrix) is a context manager that makes the fault and yields that
    place; output(matrix, place) counts the pages in the job's outputs and
    what the application received; message is a pattern one of the job's
    boxes must match (None: no box at all); kept says whether pages are to be
    kept and named; during(matrix, run) acts while the job runs (unplug, kill)."""

    def __init__(self, kind, fault, job, output, make_fault=None, message=None, kept=False, during=None,
                 killed=False, tray_button=None, env=None, cut_short=None, scans=True):
        self.kind, self.fault, self.job, self.output = kind, fault, job, output
        self.make_fault = make_fault or (lambda matrix: contextlib.nullcontext(None))
        self.message, self.kept, self.during, self.killed = message, kept, during, killed
        self.tray_button, self.env = tray_button, env
        # A fault during the job (unplug, kill) must stop the scan before this many pages.
        self.cut_short = cut_short
        # False: the fault stops the job before its scan, and the scanner must take no page.
        self.scans = scans


class Matrix(ButtonJobs):
    """The product with the stand-ins of the other makers' applications, and a
    tray instance that runs throughout."""

    def __init__(self):
        super().__init__(installed_prefix("fault-matrix", PRODUCT, applications=True))
        try:
            self.set_up()
        except BaseException:
            self.shutdown()
            raise

    def set_up(self):
        self.device(Connected=1, Pages=3, Width=620, Height=877, Bits=24, Sources=0x19, Page_Interval=0)
        # A printer that is there before the tray instance starts, as a user's is: Wine takes the
        # printers it shows every program from the first that asks.
        self.printer = CupsPdfPrinter()
        self.printer.__enter__()
        self.tray = self.wine.start(self.program_folder("Quillet.exe"), env=self.printer.env)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        for name, value in (("Window Seconds", 3), ("Signal Seconds", 3), ("Program Seconds", 3)):
            for root in ("HKLM", "HKCU"):
                self.wine.reg_set(manager_key(PRODUCT, root) + "\\" + APPLICATION_WAITS, name, value)
        self.recorder = MapiRecorder(self.program_folder())
        self.mail_env = self.recorder.env(self.wine)
        self.page_log = self.wine.drive_c("matrix", "page.log")
        os.makedirs(os.path.dirname(self.page_log), exist_ok=True)
        self.drives = {}

    def shutdown(self):
        try:
            if getattr(self, "tray", None) and self.tray.poll() is None:
                self.quit()
                self.wine.wait_exit(self.tray, 60)
        finally:
            super().shutdown()
            if getattr(self, "printer", None):
                self.printer.__exit__(None, None, None)

    # Places

    def out(self, name):
        """A fresh output folder below C:\\matrix: (Linux path, Windows path)."""
        path = self.wine.drive_c("matrix", name)
        shutil.rmtree(path, ignore_errors=True)
        return path, "C:\\matrix\\" + name

    def temp_folder(self):
        folders = [f for f in glob.glob(self.wine.drive_c("users", "*", "AppData", "Local", "Temp")) +
                   glob.glob(self.wine.drive_c("users", "*", "Temp")) if os.sep + "Public" + os.sep not in f]
        assert len(folders) == 1, folders
        return folders[0]

    def temp_files(self):
        found = set()
        for top, _, names in os.walk(self.temp_folder()):
            found.update(os.path.realpath(os.path.join(top, n)) for n in names if n.lower().endswith(PAGES))
        return found

    def scanned(self):
        return sum(self.wine.reg_get(f"{DEVICE}\\Counters\\{source}", "Total") or 0 for source in range(5))

    def linux_path(self, windows):
        """A path of a box, as the host sees it (C: and the small drives)."""
        drive, rest = windows[0].lower(), windows[3:].split("\\")
        return os.path.join(self.wine.prefix, "dosdevices", drive + ":", *rest)

    # Faults

    @contextlib.contextmanager
    def small_drive(self, letter, free_kib=None, read_only=False):
        """A drive of its own with a folder "scans": full up to free_kib, or read-only."""
        folder = self.drives.get(letter) or self.wine.small_drive(letter, 1024)
        self.drives[letter] = folder
        subprocess.run(["mount", "-o", "remount,rw", folder], check=True)
        for name in os.listdir(folder):
            subprocess.run(["rm", "-rf", os.path.join(folder, name)], check=True)
        os.makedirs(os.path.join(folder, "scans"))
        if free_kib is not None:
            filler = os.path.join(folder, "filler")
            subprocess.run(["dd", "if=/dev/zero", f"of={filler}", "bs=4k"], capture_output=True)
            os.truncate(filler, max(0, os.path.getsize(filler) - free_kib * 1024))
        if read_only:
            subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
        try:
            yield f"{letter}:\\scans"
        finally:
            subprocess.run(["mount", "-o", "remount,rw", folder], check=True)

    @contextlib.contextmanager
    def device_values(self, **values):
        self.device(**values)
        try:
            yield None
        finally:
            self.device(Pages=3, Unsaveable_Pages="", Page_Interval=0, Page_Log="")

    @contextlib.contextmanager
    def moved_away(self, path):
        os.rename(path, path + ".away")
        try:
            yield None
        finally:
            os.rename(path + ".away", path)

    @contextlib.contextmanager
    def no_pdf_engine(self):
        """Neither our PDF library nor the OCR program that would make the PDFs instead."""
        with self.moved_away(self.program_folder("PdfLib.dll")), \
                self.moved_away(standin_file(self.wine, "readiris", "exe")):
            yield None

    @contextlib.contextmanager
    def behaviour(self, application, mode):
        ini = standin_file(self.wine, application, "ini")
        with open(ini, "w", newline="\r\n") as f:
            f.write(f"[Behaviour]\nMode={mode}\n")
        try:
            yield None
        finally:
            os.remove(ini)

    def standin_log(self, application):
        path = standin_file(self.wine, application, "log")
        if not os.path.exists(path):
            return []
        with open(path, encoding="latin-1") as log:
            return log.read().splitlines()

    # Running

    def answer_boxes(self, run, ended, during=None):
        """Answers the job's boxes with their first button until ended() says
        the job is over; every wait bounded."""
        answered = set()
        deadline = time.monotonic() + JOB_SECONDS
        while not ended():
            if during:
                during = during(run)  # acts once, then is done
            if time.monotonic() > deadline:
                run.hung = True
                return
            try:
                box = self.wine.ui("wait", title="Quillet", cls="#32770", timeout_ms=300)
            except AssertionError:
                continue
            if box in answered:
                time.sleep(0.2)
                continue
            try:
                run.boxes.append(self.wine.ui("msgbox", title="Quillet", cls="#32770", timeout_ms=2000))
                self.wine.ui("press", "OK", title="Quillet", cls="#32770", timeout_ms=2000)
            except AssertionError:
                pass  # closed already (it went with its process)
            answered.add(box)

    def run_button_job(self, text, run, during=None, env=None):
        process = self.start_button(1, self.write_job(text), env=dict(self.printer.env, **(env or {})))
        run.process = process
        self.answer_boxes(run, lambda: process.poll() is not None, during)
        if run.hung:
            process.kill()
        run.exit_code = process.wait()

    def job_processes(self):
        """Button jobs of this prefix's tray instance: (pid) of each Quillet.exe /B."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    command = f.read().replace(b"\0", b" ").decode(errors="replace")
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if "Quillet.exe" in command and "/B" in command and \
                    f"WINEPREFIX={self.wine.prefix}".encode() in environment:
                found.append(int(pid))
        return found

    def press(self, button, run, during=None):
        """A press of the scanner's button: the tray instance starts the job's process."""
        result = self.wine.run(VSCAN, "press", str(button))
        assert result.returncode == 0, result.stderr
        started = wait_until(self.job_processes, timeout=30, what="the job's process")
        run.process = None
        run.pid = started[0]
        self.answer_boxes(run, lambda: not os.path.exists(f"/proc/{started[0]}"), during)
        run.exit_code = 0 if not run.hung else None


def kill_after(pages):
    """Kills the job's process once `pages` pages went through its page
    handler, while the scanner takes its time over the next page."""
    def during(matrix, run):
        def act(run_now):
            with contextlib.suppress(OSError):
                with open(matrix.page_log) as log:
                    if sum(1 for line in log if " returned " in line) >= pages:
                        pid = run_now.process.pid if run_now.process else run_now.pid
                        os.kill(pid, 9)
                        return None
            return act
        return act
    return during


# The message of the next start that keeps the pages a killed run left behind.
RECOVERED = r"Scanned pages kept: \d+\. Their scan job ended before it had saved them"


def in_folder(name):
    """A fresh folder C:\\matrix\\name as the row's place."""
    @contextlib.contextmanager
    def made(matrix):
        _, win = matrix.out(name)
        yield win
    return made


def folder_pages(matrix, place):
    return pages_in_folder(matrix.linux_path(place))


def both(*faults):
    """Several faults of one row; the place is the first one's that has one."""
    @contextlib.contextmanager
    def made(matrix):
        with contextlib.ExitStack() as stack:
            places = [stack.enter_context(f(matrix)) for f in faults]
            yield next((p for p in places if p), None)
    return made


def device(**values):
    """Values of the virtual scanner for one row, set back after it."""
    return lambda matrix: matrix.device_values(**values)


def replug(fault):
    """The fault of a row that unplugs the scanner: plugged in again after the row."""
    @contextlib.contextmanager
    def made(matrix):
        try:
            with fault(matrix) as place:
                yield place
        finally:
            matrix.wine.run(VSCAN, "plug")
    return made


def unplug_once_saving(folder):
    def during(matrix, run):
        def act(run_now):
            if os.path.isdir(folder) and os.listdir(folder):
                matrix.wine.run(VSCAN, "unplug")
                return None
            return act
        return act
    return during


class FaultMatrixTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.m = cls.enterClassContext(Matrix())

    def test_every_job_kind_against_every_fault(self):
        m = self.m
        rows = self.rows()
        # MATRIX_ROWS (a regular expression) runs only the rows it finds, while one works on them.
        only = os.environ.get("MATRIX_ROWS")
        if only:
            rows = [r for r in rows if re.search(only, f"{r.kind} / {r.fault}")]
        results = []
        for row in rows:
            started = time.monotonic()
            problems, seen = self.run_row(row)
            results.append((row, problems, seen))
            print(f"{row.kind} / {row.fault}: {'; '.join(problems) or 'holds'} - {seen} "
                  f"({time.monotonic() - started:.0f} s)", file=sys.stderr, flush=True)
        # The tray instance still runs a job once every row is done.
        next_job = self.tray_still_runs()
        width = max(len(f"{r.kind} / {r.fault}") for r in rows)
        lines = [f"{'row'.ljust(width)}  outcome"]
        for row, problems, seen in results:
            lines.append(f"{(row.kind + ' / ' + row.fault).ljust(width)}  " +
                         ("holds" if not problems else "FAILS: " + "; ".join(problems)) + f" - {seen}")
        lines.append(f"{'tray instance / next job after the matrix'.ljust(width)}  {next_job}")
        print("\n" + "\n".join(lines), flush=True)
        failed = [f"{row.kind} / {row.fault}" for row, problems, _ in results if problems]
        self.assertEqual(next_job, "holds")
        self.assertEqual(failed, [], "rows that do not hold")
        self.assertIsNone(m.tray.poll())

    def tray_still_runs(self):
        m = self.m
        if m.tray.poll() is not None:
            return "FAILS: the tray instance ended"
        out = m.wine.drive_c("matrix", "tray-one")
        shutil.rmtree(out, ignore_errors=True)
        run = Run()
        m.device(Pages=1)
        m.press(1, run)
        if run.hung or pages_in_folder(out) != 1:
            return f"FAILS: a press after the matrix filed {pages_in_folder(out)} pages (hung: {run.hung})"
        return "holds"

    def run_row(self, row):
        """The checks of one row; the list of what does not hold."""
        m = self.m
        problems = []
        temp_before = m.temp_files()
        run = Run()
        scanned = m.scanned()
        with row.make_fault(m) as place:
            with open(m.page_log, "w"):
                pass
            during = row.during(m, run) if row.during else None
            if row.tray_button:
                m.press(row.tray_button, run, during)
            else:
                m.run_button_job(row.job(m, place), run, during, env=row.env(m) if row.env else None)
            run.delivered = m.scanned() - scanned
            if row.scans and run.delivered == 0:
                problems.append("the scanner delivered no page: the row shows nothing")
            if not row.scans and run.delivered:
                problems.append(f"the scanner delivered {run.delivered} pages of a job that cannot deliver them")
            if row.cut_short and run.delivered >= row.cut_short:
                problems.append(f"all {run.delivered} pages came before the fault: the row shows nothing")
            if run.hung:
                problems.append(f"the job did not end within {JOB_SECONDS} s")
            if row.killed:
                # The next start finds the run's pages: its boxes count for the killed run.
                m.device(Pages=1, Page_Interval=0, Page_Log="")
                _, scratch = m.out("after-kill")
                m.run_button_job(job_file("filing", scratch, mode_section="Format=2\n"), run)
            elif run.exit_code != 0:
                problems.append(f"the job's process ended with {run.exit_code} (a crash?)")
            received = row.output(m, place)
        kept_folders, kept = self.kept_pages(run.boxes, temp_before)
        named = self.pages_named_lost(run.boxes)
        if received + kept + named < run.delivered:
            problems.append(f"{run.delivered - received - kept - named} of {run.delivered} pages lost "
                            f"(in outputs {received}, kept {kept}, named as lost {named})")
        if row.message is None and not row.kept and run.boxes:
            problems.append("a message where none is due: " + " | ".join(b.replace("\n", " ") for b in run.boxes))
        if row.message is not None and not any(re.search(row.message, box, re.S) for box in run.boxes):
            problems.append(f"no message /{row.message}/ (boxes: " +
                            (" | ".join(b.replace("\n", " ") for b in run.boxes) or "none") + ")")
        if row.kept and not kept_folders:
            problems.append("no message names a folder of kept pages")
        if len(kept_folders) > 1:
            problems.append(f"{len(kept_folders)} messages of kept pages for one job")
        new_in_temp = m.temp_files() - temp_before
        left = sorted(p for p in new_in_temp if not any(p.startswith(folder) for folder in kept_folders))
        # Pages kept in the temporary folder itself are the user's now; the next rows count from a clean slate.
        for page in set(new_in_temp) - set(left):
            if page.startswith(os.path.realpath(m.temp_folder()) + os.sep):
                os.remove(page)
        if left:
            problems.append(f"{len(left)} temporary files left: " +
                            ", ".join(os.path.relpath(p, m.temp_folder()) for p in left[:4]))
        if m.tray.poll() is not None:
            problems.append("the tray instance ended")
        seen = " | ".join(b.replace("\n", " ")[:70] for b in run.boxes) or "no message"
        return problems, f"{run.delivered} scanned, {received} out, {kept} kept; {seen}"

    @staticmethod
    def pages_named_lost(boxes):
        """Pages that even the kept folder refused, each named by its number."""
        named = set()
        for box in boxes:
            listed = re.search(re.escape(LOST_MESSAGE) + r"([\d, ]+)", box)
            if listed:
                named.update(int(n) for n in re.findall(r"\d+", listed.group(1)))
        return len(named)

    def kept_pages(self, boxes, before):
        """The folders that boxes end with, and the pages in them that were not there before the row."""
        folders, pages = [], 0
        for box in boxes:
            last = box.rstrip().splitlines()[-1].strip() if box.strip() else ""
            if not re.match(r"^[A-Za-z]:\\", last):
                continue
            folder = os.path.realpath(self.m.linux_path(last))
            if os.path.isdir(folder):
                folders.append(folder.rstrip(os.sep) + os.sep)
                pages += sum(pages_in(os.path.join(folder, name)) for name in os.listdir(folder)
                             if os.path.join(folder, name) not in before and
                             os.path.isfile(os.path.join(folder, name)))
        return folders, pages

    # The table

    def rows(self):
        m = self.m

        def filing(fmt, extra=""):
            return lambda matrix, place: job_file("filing", place, extra="Date And Time=0\nString Prefix=Scan\n" +
                                                  extra, mode_section=fmt)

        def drive(letter, **how):
            return lambda matrix: matrix.small_drive(letter, **how)

        def missing_drive(matrix):
            return contextlib.nullcontext("Q:\\nowhere\\scans")

        killing = dict(Pages=4, Page_Interval=1500, Page_Log=to_windows_path(m.page_log))
        unplugging = dict(Pages=5, Page_Interval=1000)
        jpeg, pdf_single, pdf_groups, tiff = ("Format=2\n", "Format=5\nPDF Single File=1\n",
                                              "Format=5\nPages2PDF=2\n", "Format=6\n")
        # A page that the Image Library refuses is refused in the kept folder too: it is named to be scanned again.
        refused_page_named = re.escape(LOST_MESSAGE) + r"2\. "
        serial = "Pad=1\nSerial Number=8\n"
        rows = [
            Row("filing JPEG", "target folder missing", filing(jpeg), folder_pages, missing_drive, kept=True),
            Row("filing JPEG", "target folder read-only", filing(jpeg), folder_pages,
                drive("r", read_only=True), kept=True),
            Row("filing JPEG", "target drive full", filing(jpeg), folder_pages, drive("s", free_kib=40), kept=True),
            Row("filing JPEG", "serial numbers used up", filing(jpeg, serial), folder_pages, in_folder("serial"),
                message="the last one is 9", kept=True),
            Row("filing JPEG", "Image Library refuses page 2", filing(jpeg), folder_pages,
                both(in_folder("unsaveable"), device(Unsaveable_Pages="2")), message=refused_page_named),
            Row("filing JPEG", "scanner unplugged mid-job", filing(jpeg), folder_pages,
                replug(both(in_folder("unplugged"), device(**unplugging))),
                during=lambda matrix, run: unplug_once_saving(matrix.wine.drive_c("matrix", "unplugged"))(
                    matrix, run), cut_short=5),
            Row("filing JPEG", "process killed mid-run", filing(jpeg), folder_pages,
                both(in_folder("killed-jpeg"), device(**killing)), during=kill_after(2), killed=True, cut_short=4),
            Row("filing PDF single", "target folder missing", filing(pdf_single), folder_pages, missing_drive,
                kept=True),
            Row("filing PDF single", "serial numbers used up", filing(pdf_single, "Pad=1\nSerial Number=9\n"),
                folder_pages, in_folder("pdf-serial"), kept=True),
            Row("filing PDF single", "PDF library missing", filing(pdf_single), folder_pages,
                both(in_folder("pdf-nolib"), Matrix.no_pdf_engine), kept=True),
            Row("filing PDF single", "target drive full", filing(pdf_single), folder_pages,
                drive("s", free_kib=40), kept=True),
            Row("filing PDF single", "Image Library refuses page 2", filing(pdf_single), folder_pages,
                both(in_folder("pdf-unsaveable"), device(Unsaveable_Pages="2")), message=refused_page_named),
            Row("filing PDF single", "process killed mid-run", filing(pdf_single), folder_pages,
                both(in_folder("killed-pdf"), device(**killing)), during=kill_after(2), killed=True,
                cut_short=4, kept=True, message=RECOVERED),
            Row("filing PDF Pages2PDF=2", "target folder read-only", filing(pdf_groups), folder_pages,
                drive("r", read_only=True), kept=True),
            Row("filing PDF Pages2PDF=2", "process killed mid-run", filing(pdf_groups), folder_pages,
                both(in_folder("killed-groups"), device(**killing)), during=kill_after(3), killed=True,
                cut_short=4, kept=True, message=RECOVERED),
            Row("multi-page TIFF", "Image Library refuses page 2", filing(tiff), folder_pages,
                both(in_folder("tiff-unsaveable"), device(Unsaveable_Pages="2")), message=refused_page_named),
            Row("multi-page TIFF", "target drive full", filing(tiff), folder_pages, drive("s", free_kib=40),
                kept=True),
        ]
        rows += self.delivery_rows()
        rows += self.application_rows(killing)
        rows += self.tray_rows(killing, unplugging, refused_page_named)
        return rows

    def delivery_rows(self):
        m = self.m

        def mail(fmt):
            return lambda matrix, place: job_file("e-mail", place, mode_section=fmt)

        def mail_answers(**answers):
            @contextlib.contextmanager
            def made(matrix):
                matrix.recorder.answer(**answers)
                yield None
                matrix.recorder.answer()
            return made

        def mailed(matrix, place):
            """Pages of the files the mail program took."""
            taken = [c for c in matrix.recorder.calls() if c["call"] in ("MAPISendMail", "MAPISendDocuments")
                     and c.get("answer", "0") in ("0", "0x0")]
            paths = []
            for call in taken:
                paths += [v for k, v in call.items() if re.match(r"path\d+$", k)] + \
                    [p for p in call.get("paths", "").split(";") if p]
            return sum(pages_in(matrix.linux_path(p)) for p in paths if os.path.exists(matrix.linux_path(p)))

        ftp_root = m.wine.drive_c("..", "..", "ftp-matrix")

        def ftp(matrix, place):
            values = {"Host Name": "127.0.0.1", "Port": matrix.ftp.port, "Username": "scanner",
                      "Password": matrix.ftp_password, "Passive": 1, "Remote Folder": "/scans", "Delete File": 1}
            return job_file("ftp", place, mode_section="Format=2\n") + "[1\\Session\\1]\n" + \
                "".join(f"{k}={v}\n" for k, v in values.items())

        def ftp_server(fault=None, password="s3cret"):
            @contextlib.contextmanager
            def made(matrix):
                root = os.path.abspath(ftp_root)
                shutil.rmtree(root, ignore_errors=True)
                os.makedirs(os.path.join(root, "scans"))
                matrix.ftp_password = password
                with FtpServer(root, fault=fault) as server:
                    matrix.ftp = server
                    yield None
            return made

        def uploaded(matrix, place):
            # A file cut off in the middle is no page, even where a reader makes something of it.
            return sum(pages_in(path) for path in matrix.ftp.stored() if os.path.exists(path))

        def uploaded_or_local(matrix, place):
            return uploaded(matrix, place) + folder_pages(matrix, place)

        @contextlib.contextmanager
        def stopped_queue(matrix):
            printer = matrix.printer
            printer._cups("cupsdisable", printer.queue)
            try:
                yield None
            finally:
                printer._cups("cupsenable", printer.queue)

        def printed(matrix, place):
            """Pages in the stopped queue's jobs, once it is started again."""
            printer = matrix.printer
            # Nothing held: the queue took no job, or it did not stop (the row would show nothing).
            if not printer.pending_jobs():
                return 0
            printer._cups("cupsenable", printer.queue)
            try:
                pdfs = printer.wait_for_pdfs(1, timeout=60)
            except AssertionError:
                return 0
            return sum(pdf_pages(p) for p in pdfs)

        def copy(matrix, place):
            return job_file("copy", "", extra=f"Printer Name={place or 'PDF'}\nCopies=1\nFit in Page=1")

        def script(name, text):
            path = m.wine.drive_c("matrix-programs", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="\r\n") as f:
                f.write("@echo off\n" + text)
            return "C:\\matrix-programs\\" + name

        refusing = script("refuse.bat", "exit 1\n")

        def custom(program):
            return lambda matrix, place: job_file("custom", place, extra="Date And Time=0\nString Prefix=Page",
                                                  mode_section="Format=2\n") + \
                f"[1\\Applications\\1]\nExe Pathname={program}\nCommand Line=%1\n"

        return [
            Row("e-mail JPEG", "mail program refuses", mail("Format=2\n"), mailed,
                both(in_folder("mail-refused"), mail_answers(MAPISendMail=2, MAPISendDocuments=2)), kept=True,
                env=lambda matrix: matrix.mail_env),
            Row("e-mail PDF", "PDF library missing", mail("Format=5\nPDF Single File=1\n"), mailed,
                both(in_folder("mail-nolib"), mail_answers(), Matrix.no_pdf_engine), kept=True,
                env=lambda matrix: matrix.mail_env),
            # Delivery names its file before the scan: nothing is scanned, and the user hears why.
            Row("e-mail JPEG", "target folder missing", mail("Format=2\n"), mailed,
                both(lambda matrix: contextlib.nullcontext("Q:\\nowhere\\mail"), mail_answers()),
                message=r"The scan did not start.*\nQ:\\nowhere\\mail$", scans=False,
                env=lambda matrix: matrix.mail_env),
            # The job's own folder keeps the files; message 26 tells of the log-on.
            Row("FTP", "server refuses the log-on", ftp, uploaded_or_local,
                both(in_folder("ftp-logon"), ftp_server(password="wrong")), message="FTP server cannot be reached"),
            Row("FTP", "connection dropped mid-file", ftp, uploaded,
                both(in_folder("ftp-drop"), ftp_server("drop")), kept=True),
            Row("FTP", "server refuses to store (552)", ftp, uploaded,
                both(in_folder("ftp-552"), ftp_server("552")), kept=True),
            # A stopped queue holds the job: every page prints once it goes again.
            Row("copy", "printer queue stopped", copy, printed, stopped_queue),
            # The place is the printer's name: one the system does not have.
            Row("copy", "printer missing", copy, printed, lambda matrix: contextlib.nullcontext("Gone"),
                message=r"Scanned pages kept: 3\. The printer did not take them", kept=True),
            # The pages are filed before the program gets them; a program that
            # cannot be started must be said.
            Row("custom", "application missing", custom("C:\\matrix-programs\\missing.exe"), folder_pages,
                in_folder("custom-missing"),
                message=r"missing\.exe could not be started.*\nC:\\matrix\\custom-missing"),
            Row("custom", "application refuses", custom(refusing), folder_pages, in_folder("custom-refused")),
        ]

    def application_rows(self, killing):
        m = self.m

        def application_job(kind, name, entry=""):
            """A job of the kind that hands its pages to the application of that name."""
            def text(matrix, place):
                section = f"\n[1\\OCR Application\\{entry}\\Private]\n" if entry else "\n"
                return (f"[Summary]\n1={kind}\n[1]\nSource=4\nMode=0\nCurrent Application Name={name}\n"
                        f"Date And Time=0\nString Prefix=Doc\nSerial Number=1\n[1\\Folder]\n1={place}\n" + section)
            return text

        def application(name, mode=None, folder=None):
            """The stand-in of an application, with an empty log, refusing (mode "fail") or gone (mode None and
            missing); the row's place is a fresh folder for its documents."""
            @contextlib.contextmanager
            def made(matrix):
                with contextlib.suppress(FileNotFoundError):
                    os.remove(standin_file(matrix.wine, name, "log"))
                with contextlib.ExitStack() as stack:
                    if mode == "missing":
                        stack.enter_context(matrix.moved_away(standin_file(matrix.wine, name, "exe")))
                    elif mode:
                        stack.enter_context(matrix.behaviour(name, mode))
                    _, win = matrix.out(folder or name.replace(" ", "-"))
                    yield win
            return made

        def recognised(matrix, place):
            """Pages that the OCR program's documents in the folder recognised."""
            folder = matrix.linux_path(place)
            if not os.path.isdir(folder):
                return 0
            pages = 0
            for name in os.listdir(folder):
                with open(os.path.join(folder, name), encoding="latin-1") as document:
                    lines = document.read().splitlines()
                if lines and lines[0].endswith(" recognised:"):
                    pages += len([line for line in lines[1:] if line])
            return pages

        def taken_by(name):
            """Pages the stand-in took: each "page:" line of its log, for a program that ended well."""
            def taken(matrix, place):
                log = matrix.standin_log(name)
                if any(line.startswith("exit: ") and line != "exit: 0" for line in log):
                    return 0
                return len([line for line in log if line.startswith("page: ")])
            return taken

        def nowhere(matrix):
            return contextlib.nullcontext("Q:\\nowhere\\documents")

        # The documents' folder is made before the scan: nothing is scanned, and the user hears why.
        no_folder = r"The scan did not start.*\nQ:\\nowhere\\documents$"

        di_express, readiris = application_job("ocr", "di express", "2"), application_job("ocr", "readiris", "1")
        cardiris, capture = application_job("bcr", "cardiris", "2"), application_job("dicapture", "dicapture")
        return [
            # The job refuses an application that is not installed before it scans, and says nothing.
            Row("ocr (DI Express)", "application missing", di_express, recognised,
                application("di express", "missing"), scans=False),
            Row("ocr (DI Express)", "application refuses", di_express, recognised, application("di express", "fail"),
                kept=True),
            # Readiris is taken without a program: the pages wait for it in vain, and are kept.
            Row("ocr (Readiris)", "application missing", readiris, recognised, application("readiris", "missing"),
                kept=True),
            Row("ocr (Readiris)", "application refuses", readiris, recognised, application("readiris", "fail"),
                kept=True),
            Row("ocr (DI Express)", "target folder missing", di_express, recognised,
                both(nowhere, application("di express")), message=no_folder, scans=False),
            Row("ocr (Readiris)", "target folder missing", readiris, recognised,
                both(nowhere, application("readiris")), message=no_folder, scans=False),
            *[Row(f"ocr ({title})", "application refuses", application_job("ocr", name, entry), recognised,
                  application(name, "fail"), kept=True)
              for title, name, entry in (("FineReader", "finereader", "3"), ("MaxReader", "maxreader", "4"),
                                         ("THOCR", "thocr", "5"))],
            Row("ocr (DI Express)", "process killed mid-run", di_express, recognised,
                both(application("di express", folder="killed-ocr"), device(**killing)), during=kill_after(2),
                killed=True, cut_short=4, kept=True, message=RECOVERED),
            Row("bcr (CardIris)", "application missing", cardiris, taken_by("cardiris"),
                application("cardiris", "missing"), scans=False),
            Row("bcr (CardIris)", "application refuses", cardiris, taken_by("cardiris"),
                application("cardiris", "fail"), kept=True),
            *[Row(f"bcr ({title})", "application refuses", application_job("bcr", name, entry), taken_by(name),
                  application(name, "fail"), kept=True)
              for title, name, entry in (("BizCard", "bizcard", "1"), ("HotCard", "hotcard", "3"),
                                         ("KKYFile", "kkyfile", "4"), ("KKYPost", "kkypost", "5"))],
            Row("dicapture", "application missing", capture, taken_by("dicapture"),
                application("dicapture", "missing"), scans=False),
            Row("dicapture", "application refuses", capture, taken_by("dicapture"),
                application("dicapture", "fail"), kept=True),
            Row("dicapture", "process killed mid-run", capture, taken_by("dicapture"),
                both(application("dicapture"), device(**killing)), during=kill_after(2), killed=True, cut_short=4,
                kept=True, message=RECOVERED),
        ]

    def tray_rows(self, killing, unplugging, refused_page_named):
        m = self.m
        for button, kind, name, entry in ((1, "filing", "tray-one", 2), (4, "pdf", "tray-four", 5)):
            settings = f"{USER_MANAGER}\\{kind}\\{button}"
            m.wine.reg_set(settings + r"\Folder", "1", "C:\\matrix\\" + name)
            m.wine.reg_set(settings, "Date And Time", 0)
            m.wine.reg_set(settings, "String Prefix", name)
            m.wine.reg_set(settings + r"\Color", "Format", entry)

        return [
            Row("tray button (filing JPEG)", "Image Library refuses page 2", None, folder_pages,
                both(in_folder("tray-one"), device(Unsaveable_Pages="2")), message=refused_page_named, tray_button=1),
            Row("tray button (filing JPEG)", "scanner unplugged mid-job", None, folder_pages,
                replug(both(in_folder("tray-one"), device(**unplugging))), tray_button=1,
                during=lambda matrix, run: unplug_once_saving(matrix.wine.drive_c("matrix", "tray-one"))(
                    matrix, run), cut_short=5),
            Row("tray button (PDF)", "job's process killed mid-run", None, folder_pages,
                both(in_folder("tray-four"), device(**killing)), during=kill_after(2), killed=True,
                cut_short=4, kept=True, message=RECOVERED,
                tray_button=4),
        ]


if __name__ == "__main__":
    unittest.main()

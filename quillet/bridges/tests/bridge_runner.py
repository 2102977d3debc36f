"""Jobs that hand their pages to other makers' applications: the product
installed with the stand-ins of those applications, the virtual scanner, and
"Quillet.exe /B n <job file>"; what each stand-in received read from its log."""
import contextlib
import glob
import os
import re
import time
import unittest

from product import (APPLICATION_ENTRIES, APPLICATION_WAITS, DEVICE, OTHER_MAKERS, PRODUCT, STANDIN_PROGRAMS, TITLE,
                     ButtonJobs, installed_prefix, manager_key, standin_file)


def linux_path(wine, windows):
    """A C: path of the prefix as the host sees it."""
    assert windows[:3].upper() == "C:\\", windows
    return wine.drive_c(*windows[3:].split("\\"))


# What a stand-in wrote to its log about the pages and lists it was given.
def pages(log):
    """(present, missing) pages as the stand-in found them when it read them."""
    return ([line.split(" ")[1] for line in log if line.startswith("page: ")],
            [line[len("missing: "):] for line in log if line.startswith("missing: ")])


def listed(log):
    return [line[len("list: "):] for line in log if line.startswith("list: ")]


def command(log):
    lines = [line[len("command: "):] for line in log if line.startswith("command: ")]
    return lines[0] if len(lines) == 1 else lines


def app_job(kind, application, folder, private="", extra="", button=1, pages_to_name="Date And Time=0\n"
            "String Prefix=Doc\nSerial Number=1\n"):
    """A job file for an application job: the application's private section
    is that of its list entry."""
    # The entry of the application the name stands for.
    named = {"di express 6": "di express", "bizcard finder": "hotcard"}.get(application.lower(), application.lower())
    _, k = APPLICATION_ENTRIES.get(named, ("", 1))
    return (f"[Summary]\n{button}={kind}\n[{button}]\nSource=4\nMode=0\nCurrent Application Name={application}\n"
            f"{pages_to_name}{extra}\n[{button}\\Folder]\n1={folder}\n"
            f"[{button}\\OCR Application\\{k}\\Private]\n{private}\n")


class BridgeRunner(ButtonJobs):
    """The product installed with the stand-ins; the virtual scanner connected."""

    job_seconds = 120  # a bridge may wait for its application

    def __init__(self, name):
        super().__init__(installed_prefix(name, PRODUCT, applications=True))
        try:
            self.device(Connected=1, Pages=3, Width=320, Height=440, Bits=24, Sources=0x19)
            # A first start copies the product's settings to the user's, which
            # the tests then change.
            self.quit()
        except BaseException:
            self.shutdown()
            raise

    def manager_value(self, subkey, name, value):
        """A value below the manager key, for the machine and (once the
        manager has copied it) the user."""
        for root in ("HKLM", "HKCU"):
            key = manager_key(PRODUCT, root) + ("\\" + subkey if subkey else "")
            if value is None:
                self.wine.reg_delete_value(key, name)
            else:
                self.wine.reg_set(key, name, value)

    def waits(self, window=None, signal=None, program=None):
        """The bounds of the waits for the applications, in seconds (None: the default)."""
        for name, value in (("Window Seconds", window), ("Signal Seconds", signal), ("Program Seconds", program)):
            self.manager_value(APPLICATION_WAITS, name, value)

    def behaviour(self, application, mode="normal", delay=0, **more):
        """How a stand-in behaves; `more` adds keys ("Output_Delay" is "Output Delay")."""
        with open(standin_file(self.wine, application, "ini"), "w", newline="\r\n") as ini:
            ini.write(f"[Behaviour]\nMode={mode}\nDelay={delay}\n")
            for name, value in more.items():
                ini.write(f"{name.replace('_', ' ')}={value}\n")

    def end_windows(self, window_class):
        """Closes the windows of a class that programs the jobs started left open."""
        while f"\t{window_class}\t" in self.wine.ui("list"):
            self.wine.ui("close", cls=window_class)
            time.sleep(0.5)

    def scanned(self):
        """Pages the virtual scanner has delivered so far, over every source."""
        return sum(self.wine.reg_get(f"{DEVICE}\\Counters\\{source}", "Total") or 0 for source in range(5))

    @contextlib.contextmanager
    def program_replaced(self, application, content=None):
        """A stand-in's program taken away (content None) or replaced by a file
        that is no program, for the body of the with statement."""
        folder, program = STANDIN_PROGRAMS[application]
        path = self.wine.drive_c(*OTHER_MAKERS, folder, program + ".exe")
        os.rename(path, path + ".away")
        try:
            if content is not None:
                with open(path, "wb") as replacement:
                    replacement.write(content)
            yield
        finally:
            if os.path.exists(path):
                os.remove(path)
            os.rename(path + ".away", path)

    @contextlib.contextmanager
    def in_the_way(self, name):
        """A folder named like a temporary file, so that the file cannot be created."""
        folder = os.path.join(self.temp_folder(), name)
        if os.path.isfile(folder):
            os.remove(folder)
        os.makedirs(folder, exist_ok=True)
        try:
            yield folder
        finally:
            os.rmdir(folder)

    def temp_folder(self):
        """The user's temporary folder (a Linux path)."""
        folders = [f for f in glob.glob(self.wine.drive_c("users", "*", "AppData", "Local", "Temp")) +
                   glob.glob(self.wine.drive_c("users", "*", "Temp")) if os.sep + "Public" + os.sep not in f]
        assert len(folders) == 1, folders
        return folders[0]

    def log(self, application):
        """The lines the stand-in logged since the last call; the log starts anew."""
        path = standin_file(self.wine, application, "log")
        if not os.path.exists(path):
            return []
        with open(path, encoding="latin-1") as log:
            lines = log.read().splitlines()
        os.remove(path)
        return lines

    def temp_files(self, pattern="*"):
        folders = glob.glob(self.wine.drive_c("users", "*", "AppData", "Local", "Temp")) + \
            glob.glob(self.wine.drive_c("users", "*", "Temp"))
        return sorted(p for folder in folders for p in glob.glob(os.path.join(folder, pattern)))

    def start_job(self, text, button=1):
        return self.start_button(button, self.write_job(text))

    def run_job(self, text, button=1, timeout=None):
        return self.finish(self.start_job(text, button), timeout)

    def run_answering(self, text, button=1, timeout=None):
        """Runs a job and presses OK on every message box it shows on the
        way: (True when the job went on, the boxes' texts in order)."""
        process = self.start_job(text, button)
        deadline = time.monotonic() + (timeout or self.job_seconds)
        texts, answered = [], set()
        while True:
            try:
                box = self.wine.ui("wait", title="Quillet", timeout_ms=500)
            except AssertionError:
                box = None
            if box is not None and box not in answered:
                # A box still being made reads without its text (caption, then
                # a line of text, once it is there).
                text = self.wine.ui("msgbox", title="Quillet")
                for _ in range(25):
                    if "\n" in text:
                        break
                    time.sleep(0.2)
                    text = self.wine.ui("msgbox", title="Quillet")
                texts.append(text)
                self.wine.ui("press", "OK", title="Quillet")
                answered.add(box)
                continue
            if box is None:
                if process.poll() is not None:
                    break
                try:
                    self.wine.ui("wait", title=TITLE, timeout_ms=100)
                    break
                except AssertionError:
                    pass
            assert time.monotonic() < deadline, f"the job did not end; boxes: {texts}"
            time.sleep(0.2)
        return self.finish(process, timeout), texts


class BridgeTestCase(unittest.TestCase):
    """One prefix for the tests of a class; before each test the stand-ins of
    `applications` behave normally with empty logs, the waits have their
    default bounds and the scanner delivers three pages."""
    prefix = None
    applications = ()

    @classmethod
    def setUpClass(cls):
        cls.runner = cls.enterClassContext(BridgeRunner(cls.prefix))

    def setUp(self):
        for application in self.applications:
            self.runner.behaviour(application)
            self.runner.log(application)
        self.runner.waits()
        self.runner.device(Pages=3, Scan_Result=1, Unsaveable_Pages="")
        self.before = self.runner.temp_files("*.jpg")

    def tearDown(self):
        self.runner.quit()
        self.runner.wine.stop_processes()

    def assert_pages_kept(self, name, kind, application, private="", accepted=True):
        """Runs a job of three pages to the application; an accepted job must
        leave its three input files for the user, one not accepted must not
        scan at all (the button manager then ends, as after any job it
        refuses). The kept files are cleared away afterwards."""
        scanned = self.runner.scanned()
        self.before = self.runner.temp_files("*.jpg")
        _, win = self.runner.folder(name)
        if accepted:
            self.assertTrue(self.run_keeping(app_job(kind, application, win, private=private), 3, application),
                            name)
        else:
            process = self.runner.start_job(app_job(kind, application, win, private=private))
            self.assertFalse(self.runner.finish(process), name)
            self.assertEqual(process.returncode, 0, name)
        kept = self.new_jpegs()
        self.assertEqual((len(kept), self.runner.scanned() - scanned), (3, 3) if accepted else (0, 0), name)
        for page in kept:
            os.remove(page)

    def run_keeping(self, text, count, application, other_boxes=0):
        """Runs a job whose application does not receive `count` pages: they
        stay, and one message names them (by name) and their folder, after
        `other_boxes` other messages. True when the job went on."""
        went_on, boxes = self.runner.run_answering(text)
        self.other_boxes = boxes[:-1]
        self.assertEqual(len(boxes), other_boxes + 1, boxes)
        box = boxes[-1]
        self.assertIn(f"Not every scanned page reached {application}. The {count} pages it did not receive are kept",
                      box)
        folder = re.search(r"They are in this folder:\s*(C:\\\S+\\)", box)
        self.assertTrue(folder, box)
        kept = sorted(os.path.basename(page) for page in self.new_jpegs())
        self.assertEqual(len(kept), count, box)
        for name in kept[:10]:
            self.assertIn(name, box)
        self.assertEqual(linux_path(self.runner.wine, folder.group(1) + kept[0]),
                         [page for page in self.new_jpegs() if page.endswith(kept[0])][0])
        return went_on

    def new_jpegs(self):
        """Input files of the applications that the jobs since setUp left."""
        return [p for p in self.runner.temp_files("*.jpg") if p not in self.before]

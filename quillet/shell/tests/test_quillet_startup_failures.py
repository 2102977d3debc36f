"""Every start-up error box of Quillet, each cause arranged in turn in an
installed prefix and undone after."""
import contextlib
import os
import shutil
import subprocess
import unittest

import harness
from harness import BIN
from product import COMMON_FILES, COMPANY_KEY, settings_key
from quillet_product import PRODUCT, TITLE, installed_prefix, program

USER_PRODUCT = settings_key(PRODUCT, "HKCU")
REFUSING_LIBRARY = os.path.join(BIN, "refusing_library.dll")
NULL_TABLE_LIBRARY = os.path.join(BIN, "null_table_library.dll")


class StartupFailureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-failures"))
        cls.folder = os.path.dirname(program(cls.wine))
        # A library that refuses every version and one that hands out null
        # tables, each also as "EdgeFill.dll" of a folder of its own.
        cls.refusing = cls.edgefill_folder("refusing", REFUSING_LIBRARY)
        cls.null_tables = cls.edgefill_folder("nulltables", NULL_TABLE_LIBRARY)
        cls.start_and_quit()

    @classmethod
    def edgefill_folder(cls, name, library):
        folder = cls.wine.drive_c(name)
        os.makedirs(folder, exist_ok=True)
        shutil.copy(library, os.path.join(folder, "EdgeFill.dll"))
        return f"C:\\{name}\\EdgeFill.dll"

    @classmethod
    def start_and_quit(cls):
        """A good start: the user's copy of the settings exists after it."""
        first = cls.wine.start(program(cls.wine))
        cls.wine.ui("wait", title=TITLE, timeout_ms=30000)
        cls.wine.run(program(cls.wine), "/q")
        cls.wine.wait_exit(first)

    def tearDown(self):
        self.wine.stop_processes()

    def expect_message(self, text, path=None, caption=None):
        process = self.wine.start(path or program(self.wine))
        box = self.wine.ui("msgbox", cls="#32770", visible=True, timeout_ms=30000).split("\n")
        self.assertEqual(box[1:], [text], box)
        if caption is not None:
            self.assertEqual(box[0], caption, box)
        self.wine.ui("press", "OK", cls="#32770")
        self.wine.wait_exit(process)

    def expect_silent_end(self):
        # A message box would hold the program until the timeout.
        self.wine.run(program(self.wine), timeout=60)
        self.assertNotIn(TITLE, self.wine.ui("list"), "the program stayed")

    @contextlib.contextmanager
    def registry_value(self, key, name, value):
        """A value set (or, for None, deleted) until the block ends."""
        original = self.wine.reg_get(key, name)
        if value is None:
            self.wine.reg_delete_value(key, name)
        else:
            self.wine.reg_set(key, name, value)
        try:
            yield
        finally:
            if original is not None:
                self.wine.reg_set(key, name, original)

    @contextlib.contextmanager
    def program_file(self, name, replacement):
        """A file of the program folder moved away, and replaced when given, until the block ends."""
        path = os.path.join(self.folder, name)
        os.rename(path, path + ".away")
        if replacement:
            shutil.copy(replacement, path)
        try:
            yield
        finally:
            if replacement:
                os.remove(path)
            os.rename(path + ".away", path)

    def test_registry_causes(self):
        nowhere = r"C:\nowhere\Library.dll"
        cases = [
            (COMMON_FILES, "Edge Fill Library", None, "Error : EdgeFill Library - Path!"),
            (COMMON_FILES, "Edge Fill Library", "", "Error : EdgeFill Library - Path!"),
            (COMMON_FILES, "Edge Fill Library", nowhere, "Error : EdgeFill Library - Load!"),
            # The folder counts: the file the value names need not exist.
            (COMMON_FILES, "Edge Fill Library", r"C:\refusing\Missing.dll", "Error : EdgeFill Library - Version!"),
            (COMMON_FILES, "Edge Fill Library", self.null_tables, "Error : EdgeFill Library - Load!"),
            (COMMON_FILES, "Common Library", None, "Error : Common Library - Path!"),
            (COMMON_FILES, "Common Library", nowhere, "Error : Common Library - Load!"),
            (COMMON_FILES, "Common Library", self.refusing, "Error : Common Library - Version!"),
            (COMMON_FILES, "Common Library", self.null_tables, "Error : Common Library - Load!"),
            (COMMON_FILES, "Image Library", None, "Error : Image Library - Path!"),
            (COMMON_FILES, "Image Library", nowhere, "Error : Image Library - Load!"),
            (COMMON_FILES, "Image Library", self.refusing, "Error : Image Library - Version!"),
            (COMMON_FILES, "Image Library", self.null_tables, "Error : Image Library - Load!"),
            (USER_PRODUCT + r"\Quillet", "Browse Dialog Caption", "", "Error : Installer Registry!"),
            (USER_PRODUCT, "Quillet Name", None, "Error : Installer Registry!"),
        ]
        terminations = self.wine.drive_c("refusing", "terminated.log")
        for key, name, value, text in cases:
            with self.subTest(value=name, data=value):
                if os.path.exists(terminations):
                    os.remove(terminations)
                with self.registry_value(key, name, value):
                    self.expect_message(text)
                if value == self.refusing and name in ("Common Library", "Image Library"):
                    # A library that refused the version is forgotten: its
                    # slot for the termination need not be one.
                    told = []
                    if os.path.exists(terminations):
                        with open(terminations) as log:
                            told = log.read().split()
                    self.assertEqual(told, [], name)

    def test_a_failure_after_the_name_is_read_is_captioned_with_it(self):
        # Another "Quillet Name" names a manager key that is not there.
        with self.registry_value(USER_PRODUCT, "Quillet Name", "Scan Manager"):
            self.expect_message("Error : Installer Registry!", caption="Scan Manager")

    def test_missing_or_foreign_libraries(self):
        cases = [
            ("Scan.dll", None, "Error : Scan Library - Load"),
            ("Scan.dll", os.path.join(self.folder, "EncryptPdf.dll"), "Error : Scan Library - Load"),  # no "ScanDlgEntry"
            ("Scan.dll", NULL_TABLE_LIBRARY, "Error : Scan Library - Load"),
            ("EncryptPdf.dll", None, "Error : encryptpdfdll Library - Load!"),
            ("EncryptPdf.dll", REFUSING_LIBRARY, "Error : encryptpdfdll Library - Load!"),  # no "fnEncryptPdf"
            ("TovMsg.dll", None, "Error : TovMsg Library - Load!"),
            ("TovMsg.dll", NULL_TABLE_LIBRARY, "Error : TovMsg Library - Load!"),
        ]
        for name, replacement, text in cases:
            with self.subTest(name=name, replacement=replacement):
                with self.program_file(name, replacement):
                    self.expect_message(text)

    def start_in(self, folder):
        """The program started with `folder` as its current folder."""
        process = subprocess.Popen([self.wine.env["WINE"], program(self.wine)], env=self.wine.env, cwd=folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wine.processes.append(process)
        return process

    def test_no_library_comes_from_the_current_folder(self):
        # A folder the program may be started from, holding libraries of the
        # family's bare names: a working one where the program folder has
        # none, and one without the entry point where it has its own.
        planted = self.wine.drive_c("planted")
        os.makedirs(planted, exist_ok=True)
        shutil.copy(os.path.join(self.folder, "EncryptPdf.dll"), os.path.join(planted, "EncryptPdf.dll"))
        with self.program_file("EncryptPdf.dll", None):
            process = self.start_in(planted)
            box = self.wine.ui("msgbox", cls="#32770", visible=True, timeout_ms=30000).split("\n")
            self.assertEqual(box[1:], ["Error : encryptpdfdll Library - Load!"], "the current folder's copy was loaded")
            self.wine.ui("press", "OK", cls="#32770")
            self.wine.wait_exit(process)
        shutil.copy(REFUSING_LIBRARY, os.path.join(planted, "TovMsg.dll"))
        shutil.copy(REFUSING_LIBRARY, os.path.join(planted, "EncryptPdf.dll"))
        process = self.start_in(planted)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.wine.run(program(self.wine), "/q")
        self.wine.wait_exit(process)

    def test_a_scan_library_that_fails_its_initialisation_ends_the_start_silently(self):
        with self.program_file("Scan.dll", REFUSING_LIBRARY):
            self.expect_silent_end()

    def test_a_user_copy_that_cannot_be_made(self):
        # Below a volatile key no lasting key can be created: the first
        # start's copy of the product's settings fails.
        scanners = COMPANY_KEY + r"\Scanners"
        self.wine.reg_delete_key("HKCU\\" + scanners)
        try:
            made = self.wine.run(os.path.join(BIN, "volatile_key.exe"), scanners)
            self.assertEqual(made.returncode, 0, made.stderr)
            self.expect_message("Error : Copy Registry!")
        finally:
            self.wine.reg_delete_key("HKCU\\" + scanners)
            self.start_and_quit()

    def test_a_job_file_that_gives_the_button_no_job_says_so(self):
        # A folder of the job file's name is no job file; a job file without
        # the button's job kind (an empty one or none) names the button. The
        # path arrives upper-cased, as the command line gives it.
        jobs = self.wine.drive_c("job files")
        os.makedirs(os.path.join(jobs, "folder.ini"), exist_ok=True)
        with open(os.path.join(jobs, "other.ini"), "w", newline="\r\n") as job:
            job.write("[Summary]\n1=\n2=filing\n[1]\nSource=4\n[2]\nSource=4\n")
        no_file = "The job file {} does not exist.\nExport the button settings to an ini file first."
        no_job = "The job file {} has no job for button {}.\nExport the settings of that button to the ini file first."
        cases = [
            ("folder.ini", 1, no_file.format(r"C:\JOB FILES\FOLDER.INI")),
            ("other.ini", 1, no_job.format(r"C:\JOB FILES\OTHER.INI", 1)),
            ("other.ini", 3, no_job.format(r"C:\JOB FILES\OTHER.INI", 3)),
        ]
        for name, button, text in cases:
            with self.subTest(job_file=name, button=button):
                process = self.wine.start(program(self.wine), "/B", str(button), f"C:\\job files\\{name}")
                self.assertEqual(self.wine.ui("msgbox", cls="#32770", visible=True, timeout_ms=30000),
                                 "Quillet\n" + text)
                self.wine.ui("press", "OK", cls="#32770")
                self.wine.wait_exit(process)
                self.assertNotIn(TITLE, self.wine.ui("list"), "no tray instance after the failed run")

    def test_a_program_folder_of_no_product(self):
        elsewhere = self.wine.drive_c("elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        shutil.copy(program(self.wine), elsewhere)
        self.expect_message("Error : System Path!", os.path.join(elsewhere, "Quillet.exe"))


if __name__ == "__main__":
    harness.main()

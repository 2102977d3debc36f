"""Export to ini through the configuration dialog, and the job file it makes
run with `Quillet.exe /B n`: the file compared byte for byte with the one
these settings must give, a password typed into a plug-in's view exported
protected and opened by the job engine for the FTP login, the files a job
configured in the dialog makes, a program folder that cannot take the file, and
a machine whose data protection refuses to protect a password."""
import os
import shutil
import subprocess
import unittest

from ftp_server import FtpServer
import harness
from harness import ARTIFACTS, wait_until
from product import PRODUCT, USER_MANAGER as MANAGER, installed_prefix, program_folder
from quillet_session import OK, QuilletSession

TEMPLATE, EXPORT = 1002, 1081
# The plug-ins' settings view.
VIEW_FOLDER, VIEW_FORMAT, VIEW_PREFIX, VIEW_PASSWORD = 101, 103, 104, 105
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "export_four_buttons.ini")
PASSWORD = "s3cret"
# Where the machine's cryptographic providers name their libraries.
PROVIDERS = r"HKLM\Software\Microsoft\Cryptography\Defaults\Provider"


def scrambled(clear):
    """A password as the plug-ins keep it: each byte combined with the clear
    character before it, the first with 0xA7."""
    stored, previous = bytearray(), 0xA7
    for c in clear.encode():
        stored.append(c ^ previous)
        previous = c
    return bytes(stored)


class ExportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-config-export"))
        cls.quillet = QuilletSession(cls.wine)
        cls.exe = cls.quillet.exe
        cls.ini = program_folder(cls.wine, PRODUCT, "Quillet.ini")
        # The first start makes each button's settings; button 4 then files
        # like button 1, so two buttons share a template.
        cls.quillet.start()
        cls.quillet.stop()
        cls.wine.reg_set(MANAGER + r"\Button\4", "Application Type", 2)
        cls.quillet.start()
        # What the product set-up leaves to the machine (the user's documents
        # folder, the default printer) is fixed, so the file is always the same.
        for key, folder in (("filing\\4", r"C:\Scans\Four"), ("copy\\2", r"C:\Scans\Two"),
                            ("e-mail\\3", r"C:\Scans\Three")):
            cls.wine.reg_set(f"{MANAGER}\\{key}\\Folder", "1", folder)
        cls.wine.reg_set(MANAGER + r"\copy\2", "Printer Name", "")
        cls.wine.reg_set(MANAGER + r"\filing\1", "Serial Number", 0xFFFFFFFF)
        cls.wine.reg_set(MANAGER + r"\filing\1", "Date And Time", 0)
        # 20 + 1 + 27 + 1 + 1 = 50 bytes.
        cls.wine.reg_set(MANAGER + r"\filing\1", "Recent Folders", ["a" * 20, "b" * 27])

    @classmethod
    def tearDownClass(cls):
        cls.quillet.stop()

    def ui(self, command, *args, **kwargs):
        return self.quillet.ui(command, *args, **kwargs)

    def select(self, position):
        self.quillet.select(position)

    def export(self):
        if os.path.exists(self.ini):
            os.remove(self.ini)
        self.ui("click", id=EXPORT)
        # The progress window goes when the export is done.
        wait_until(lambda: os.path.exists(self.ini), timeout=30, what="the job file")
        self.wine.ui("gone", title="Export to ini...", timeout_ms=30000)

    def read_ini(self):
        with open(self.ini, "rb") as f:
            return f.read()

    def configure_in_the_dialog(self, ftp_port):
        self.quillet.open()
        # Button 1 files PNG pages with the prefix "One" into C:\Scans\One.
        self.select(0)
        self.ui("settext", r"C:\Scans\One", id=VIEW_FOLDER)
        self.ui("select", "Portable Network Graphics (*.png)", id=VIEW_FORMAT)
        self.ui("settext", "One", id=VIEW_PREFIX)
        # Button 3 becomes an FTP button; its password is typed into the
        # FTP plug-in's view.
        self.select(2)
        self.ui("select", "FTP", id=TEMPLATE)
        self.ui("settext", PASSWORD, id=VIEW_PASSWORD)
        session = MANAGER + r"\ftp\3\Session\1"
        for name, value in (("Host Name", "127.0.0.1"), ("Username", "scanner"), ("Remote Folder", "/scans"),
                            ("Port", ftp_port)):
            self.wine.reg_set(session, name, value)
        self.wine.reg_set(MANAGER + r"\ftp\3\Folder", "1", r"C:\Scans\Three")
        self.wine.screenshot(self.quillet.title, "config-export-ftp-button")
        self.quillet.close_with(OK)

    def test_export_run_and_round_trip(self):
        self.configure_in_the_dialog(2121)
        self.assertEqual(self.wine.reg_get(MANAGER + r"\Button\3", "Application Type"), 5)
        stored = self.wine.reg_get(MANAGER + r"\ftp\3\Session\1", "Password")
        self.assertIsInstance(stored, bytes, "the plug-in keeps the password as binary")
        self.assertNotIn(PASSWORD.encode(), stored)

        self.quillet.open()
        self.export()
        data = self.read_ini()
        self.assertNotIn(PASSWORD.encode(), data, "the password is never in the file in clear")
        lines = data.split(b"\r\n")
        passwords = [i for i, line in enumerate(lines) if line.startswith(b"Password=")]
        self.assertEqual(len(passwords), 1, lines)
        self.assertTrue(lines[passwords[0]].startswith(b"Password=protected:"), lines[passwords[0]])
        # The protected text differs from export to export; the rest is fixed.
        lines[passwords[0]] = b"Password=<protected>"
        golden = b""
        if os.path.exists(GOLDEN):
            with open(GOLDEN, "rb") as f:
                golden = f.read()
        actual = b"\r\n".join(lines)
        if actual != golden:
            # Kept for a look (and, after a deliberate change, as the new golden file).
            os.makedirs(ARTIFACTS, exist_ok=True)
            with open(os.path.join(ARTIFACTS, "config-export-actual.ini"), "wb") as f:
                f.write(actual)
        self.assertEqual(actual.decode("latin-1"), golden.decode("latin-1"))

        # The job file runs button 1 as the dialog set it up.
        one = self.wine.drive_c("Scans", "One")
        shutil.rmtree(one, ignore_errors=True)
        result = self.wine.run(self.exe, "/B", "1", timeout=180)
        self.assertEqual(result.returncode, 0, result.stderr)
        files = sorted(os.listdir(one))
        self.assertEqual(len(files), 3, files)
        for name in files:
            self.assertTrue(name.startswith("One") and name.endswith(".png"), name)
            kind = subprocess.run(["identify", "-format", "%m", os.path.join(one, name)], capture_output=True,
                                  text=True).stdout
            self.assertEqual(kind, "PNG")

        # Button 3's job logs in with the password the job engine opened.
        root = os.path.abspath(os.path.join(self.wine.prefix, "..", "ftp-export", "root"))
        shutil.rmtree(os.path.dirname(root), ignore_errors=True)
        os.makedirs(root)
        with FtpServer(root, user="scanner", password=PASSWORD) as server:
            self.wine.reg_set(MANAGER + r"\ftp\3\Session\1", "Port", server.port)
            self.export()
            result = self.wine.run(self.exe, "/B", "3", timeout=180)
        self.assertEqual(result.returncode, 0, result.stderr)
        # The FTP template makes one PDF of the pages.
        uploaded = os.listdir(os.path.join(root, "scans"))
        self.assertEqual(len(uploaded), 1, uploaded)
        info = subprocess.run(["pdfinfo", os.path.join(root, "scans", uploaded[0])], capture_output=True,
                              text=True).stdout
        self.assertRegex(info, r"Pages:\s+3\b")

    def test_a_program_folder_that_cannot_take_the_file(self):
        if os.path.exists(self.ini):
            os.remove(self.ini)
        # A folder of the file's name: neither the profile functions nor appending can write it.
        os.makedirs(self.ini)
        try:
            self.quillet.open()
            self.ui("click", id=EXPORT)
            self.assertEqual(self.wine.ui("msgbox", title="Registry export", timeout_ms=30000),
                             "Registry export\nError while creating the file")
            self.wine.ui("press", "OK", title="Registry export")
            self.wine.ui("gone", title="Export to ini...", timeout_ms=10000)
            self.assertTrue(os.path.isdir(self.ini))
            self.assertEqual(os.listdir(self.ini), [])
        finally:
            shutil.rmtree(self.ini, ignore_errors=True)
            self.quillet.close_with(OK)

    def test_a_password_the_platform_will_not_protect(self):
        if os.path.exists(self.ini):
            os.remove(self.ini)
        session = MANAGER + r"\e-mail\3\Session\1"
        self.wine.reg_set(session, "Password", scrambled(PASSWORD))
        # Without their libraries' paths no provider can be had, so the
        # platform's data protection refuses.
        removed = {name: self.wine.reg_get(f"{PROVIDERS}\\{name}", "Image Path")
                   for name in self.wine.reg_list(PROVIDERS)[0]}
        self.assertIn("Microsoft Enhanced Cryptographic Provider v1.0", removed)
        for name in removed:
            self.wine.reg_delete_value(f"{PROVIDERS}\\{name}", "Image Path")
        try:
            self.quillet.open()
            self.ui("click", id=EXPORT)
            box = self.wine.ui("msgbox", cls="#32770", visible=True, timeout_ms=30000).split("\n")
            self.assertEqual(box[1:], ["The password of button 3 could not be protected for the job file, so the "
                                       "settings were not exported.", "A password is never written to the job "
                                       "file in clear text."])
            self.wine.ui("press", "OK", cls="#32770")
            self.wine.ui("gone", title="Export to ini...", timeout_ms=10000)
            self.assertFalse(os.path.exists(self.ini), "no job file without button 3's password")
        finally:
            for name, library in removed.items():
                if library is not None:
                    self.wine.reg_set(f"{PROVIDERS}\\{name}", "Image Path", library)
            self.wine.reg_delete_value(session, "Password")
            self.quillet.close_with(OK)


if __name__ == "__main__":
    harness.main()

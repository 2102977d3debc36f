"""The recording Mapi32.dll: loaded by name from a program's folder, it logs
every Simple MAPI call with its arguments and answers what Mapi32.ini says."""
import os
import shutil
import subprocess
import tempfile
import unittest

import harness
from harness import ARCH, BIN, BUILD_DIR, Wine, to_windows_path
from mapi_recorder import MapiRecorder

EXPORTS = {"MAPIInitialize", "MAPIUninitialize", "MAPILogon", "MAPILogoff", "MAPISendDocuments",
           "MAPISendMail"}


def exported_names(dll, objdump):
    out = subprocess.run([objdump, "-p", dll], check=True, capture_output=True, text=True).stdout
    table = out.split("[Ordinal/Name Pointer] Table", 1)[1]
    return {line.split("]", 1)[1].strip() for line in table.splitlines() if line.strip().startswith("[")}


class MapiRecorderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.folder = tempfile.mkdtemp(prefix="mapi-")
        cls.recorder = MapiRecorder(cls.folder)
        shutil.copy(os.path.join(BIN, "mapi_probe.exe"), cls.folder)
        cls.files = []
        for name in ("page 1.pdf", "page2.tif"):
            with open(os.path.join(cls.folder, name), "wb") as f:
                f.write(b"scan")
            cls.files.append(to_windows_path(os.path.join(cls.folder, name)))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def run_probe(self, answers):
        self.recorder.answer(**answers)
        result = self.wine.run(os.path.join(self.folder, "mapi_probe.exe"), *self.files,
                               env=self.recorder.env(self.wine))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout.replace("\r\n", "\n").splitlines(), self.recorder.calls()

    def test_every_call_is_logged_with_its_arguments(self):
        _, calls = self.run_probe({})
        self.assertEqual([c["call"] for c in calls],
                         ["MAPIInitialize", "MAPILogon", "MAPISendMail", "MAPISendDocuments", "MAPILogoff",
                          "MAPIUninitialize"])
        init, logon, mail, documents, logoff, _ = calls
        self.assertEqual((init["version"], init["flags"], init["answer"]), ("0", "0x1", "0x0"))
        self.assertEqual((logon["ui"], logon["profile"], logon["password"], logon["flags"], logon["session"],
                          logon["answer"]), ("0", "(null)", "(null)", "0x3", "1", "0"))
        self.assertEqual((mail["session"], mail["ui"], mail["flags"], mail["answer"]), ("1", "0", "0x8", "0"))
        self.assertEqual((mail["subject"], mail["note"]), ("Scanned pages", "Line one\r\nLine two\t100%"))
        self.assertEqual((mail["recipients"], mail["message_flags"], mail["files"]), ("1", "0x2", "2"))
        self.assertEqual((mail["path1"], mail["name1"], mail["position1"]), (self.files[0], "(null)", "0"))
        self.assertEqual((mail["path2"], mail["position2"]), (self.files[1], "-1"))
        self.assertEqual((documents["delimiter"], documents["paths"], documents["names"]),
                         (";", ";".join(self.files), ""))
        self.assertEqual((logoff["session"], logoff["answer"]), ("1", "0"))

    def test_answers_follow_the_ini_file(self):
        cases = [
            ({"MAPILogon": 3}, {"MAPILogon": "3 session 0"}),  # logon failure: no session
            ({"MAPISendMail": 1}, {"MAPISendMail": "1"}),  # the user cancelled
            ({"MAPISendMail": 2, "MAPISendDocuments": 2}, {"MAPISendMail": "2", "MAPISendDocuments": "2"}),
            ({"MAPIInitialize": "0x80004005"}, {"MAPIInitialize": "0x80004005"}),
        ]
        for answers, expected in cases:
            with self.subTest(answers=answers):
                printed, calls = self.run_probe(answers)
                said = dict(line.split(" ", 1) for line in printed if " " in line)
                for function, text in expected.items():
                    self.assertEqual(said[function], text)
                logged = {c["call"]: c for c in calls}
                for function, answer in answers.items():
                    self.assertEqual(int(logged[function]["answer"], 0), int(str(answer), 0))
                untouched = {"MAPISendMail", "MAPISendDocuments", "MAPILogoff"} - set(answers)
                for function in untouched:
                    self.assertEqual(logged[function]["answer"], "0")
                if "MAPILogon" in answers:
                    self.assertEqual(logged["MAPISendMail"]["session"], "0")

    def test_exports_carry_their_plain_names(self):
        objdump = {"x86": "i686-w64-mingw32-objdump", "x64": "x86_64-w64-mingw32-objdump"}
        builds = {ARCH: os.path.join(BIN, "mapi-recorder", "Mapi32.dll")}
        # The shipping 32-bit build is where stdcall names would carry "@n".
        shipping = os.path.join(BUILD_DIR, "tree-x86", "bin", "mapi-recorder", "Mapi32.dll")
        if os.path.exists(shipping):
            builds["x86"] = shipping
        for arch, dll in builds.items():
            with self.subTest(arch=arch):
                self.assertEqual(exported_names(dll, objdump[arch]), EXPORTS)

if __name__ == "__main__":
    harness.main()

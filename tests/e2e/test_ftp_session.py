"""The framework's FTP session against a real FTP server on loopback."""
import os
import shutil
import unittest

from ftp_server import FtpServer
import harness
from harness import BIN, Wine, test_folder, to_windows_path


class FtpSessionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = Wine()
        cls.work = test_folder("work")
        os.makedirs(cls.work)
        # Larger than a few blocks and not a multiple of the block size.
        cls.payload = bytes((i * 7919) % 251 for i in range(25_000))
        cls.local = os.path.join(cls.work, "page 1.tif")
        with open(cls.local, "wb") as f:
            f.write(cls.payload)

    def setUp(self):
        self.root = os.path.join(self.work, "server-" + self._testMethodName)
        shutil.rmtree(self.root, ignore_errors=True)

    def probe(self, server, mode, folder, user=None, password=None):
        return self.wine.run(os.path.join(BIN, "ftp_probe.exe"), "127.0.0.1", str(server.port),
                             user if user is not None else server.user,
                             password if password is not None else server.password,
                             mode, folder, to_windows_path(self.local), "10240")

    def uploaded(self, *parts):
        with open(os.path.join(self.root, *parts), "rb") as f:
            return f.read()

    def test_upload_in_blocks_into_a_created_folder(self):
        for mode in ("passive", "active"):
            with self.subTest(mode=mode), FtpServer(self.root) as server:
                result = self.probe(server, mode, "in-" + mode)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("current /", result.stdout)
                self.assertIn("created in-" + mode, result.stdout)
                self.assertEqual(self.uploaded("in-" + mode, "page 1.tif"), self.payload)

    def test_existing_folder_is_used_as_it_is(self):
        os.makedirs(os.path.join(self.root, "Scans"))
        with FtpServer(self.root) as server:
            result = self.probe(server, "passive", "Scans")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertNotIn("created", result.stdout)
            self.assertEqual(self.uploaded("Scans", "page 1.tif"), self.payload)

    def test_refused_login_is_a_result_not_a_crash(self):
        with FtpServer(self.root) as server:
            result = self.probe(server, "passive", "x", password="wrong")
            self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
            self.assertIn("connect failed", result.stdout)

    def test_no_server_is_a_result_not_a_crash(self):
        server = FtpServer(self.root)  # never started: nothing listens on its port
        result = self.probe(server, "passive", "x")
        self.assertEqual(result.returncode, 2, result.stdout + result.stderr)

    def test_folder_that_cannot_be_made_stops_before_uploading(self):
        with FtpServer(self.root) as server:
            result = self.probe(server, "passive", "missing/parent/child")
            self.assertEqual(result.returncode, 3, result.stdout + result.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.root, "missing")))


if __name__ == "__main__":
    harness.main()

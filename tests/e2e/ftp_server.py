"""A real FTP server on loopback for the tests: pyftpdlib in its own process,
on a port the kernel gives it (tests side by side never meet on one), stopped
by its PID."""
import os
import re
import socket
import subprocess
import sys
import time


def free_port():
    """A port nothing listens on now."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class FtpServer:
    def __init__(self, root, user="scanner", password="s3cret", port=None, writable=True):
        self.root = root
        self.writable = writable  # False: the user may log in and look, but store nothing
        self.user = user
        self.password = password
        self.chosen = port is not None
        self.port = port or free_port()  # until it starts: one where nothing listens
        self.process = None

    def __enter__(self):
        os.makedirs(self.root, exist_ok=True)
        log = os.path.join(os.path.dirname(self.root), "ftp-server.log")
        self.log = open(log, "w")
        self.process = subprocess.Popen(
            [sys.executable, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", str(self.port if self.chosen else 0)] +
            (["-w"] if self.writable else []) + ["-d", self.root, "-u", self.user, "-P", self.password],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while not self.chosen:
            with open(log) as said:
                started = re.search(r"starting FTP server on 127\.0\.0\.1:(\d+)", said.read())
            if started:
                self.port = int(started.group(1))
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise AssertionError("the FTP server did not start")
            time.sleep(0.1)
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return self
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise AssertionError(f"the FTP server did not start on port {self.port}")
                time.sleep(0.1)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.log.close()

    def __exit__(self, *exc):
        self.stop()

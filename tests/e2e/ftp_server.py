"""A real FTP server on loopback for the tests: pyftpdlib in its own process,
on a port the kernel gives it (tests side by side never meet on one), stopped
by its PID. A server can also go wrong on purpose (fault): "drop" breaks off
the connection in the middle of the first file it receives, "552" refuses
every file with "552 Exceeded storage allocation"."""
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
    def __init__(self, root, user="scanner", password="s3cret", port=None, writable=True, fault=None):
        self.root = root
        self.fault = fault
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
        port = str(self.port if self.chosen else 0)
        if self.fault:
            command = [sys.executable, os.path.abspath(__file__), self.fault, port, self.root, self.user, self.password]
        else:
            command = [sys.executable, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", port] + \
                (["-w"] if self.writable else []) + ["-d", self.root, "-u", self.user, "-P", self.password]
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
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

    def stored(self):
        """The paths of the files whose upload the server saw to its end."""
        with open(os.path.join(os.path.dirname(self.root), "ftp-server.log")) as said:
            return re.findall(r"STOR (.+?) completed=1 ", said.read())


def _serve_with_fault(fault, port, root, user, password):
    """The faulty server's own process: pyftpdlib with a handler that fails."""
    import logging

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer

    class DroppingDTP(DTPHandler):
        # Enough for the transfer to be under way, less than any page.
        limit = 4096

        def handle_read(self):
            super().handle_read()
            if self.receive and self.tot_bytes_received >= self.limit:
                self.cmd_channel.close()  # the data connection goes with it

        # The base class binds its own reader to the event.
        handle_read_event = handle_read

    class Handler(FTPHandler):
        def ftp_STOR(self, file, mode="w"):
            if fault == "552":
                self.respond("552 Exceeded storage allocation.")
                return
            return super().ftp_STOR(file, mode)

    if fault == "drop":
        Handler.dtp_handler = DroppingDTP
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    logging.basicConfig(level=logging.INFO)
    FTPServer(("127.0.0.1", int(port)), Handler).serve_forever()


if __name__ == "__main__":
    _serve_with_fault(*sys.argv[1:6])

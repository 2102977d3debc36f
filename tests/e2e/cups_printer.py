"""A real printer for the tests: a cupsd of our own, on a socket of its own,
with one queue whose jobs the cups-pdf back end turns into PDF files.

    with CupsPdfPrinter() as printer:
        wine.run(program, env=printer.env)    # Wine finds the queue through CUPS_SERVER
        pdfs = printer.wait_for_pdfs(1)       # gone when the server stops: copy what you keep

Nothing of the machine's own CUPS set-up is used or changed, except one
configuration file of cups-pdf (/etc/cups/cups-pdf-<name>.conf, where cups-pdf
looks for it) that lives as long as the server. Needs root, as cups-pdf does.
A job took about 1 s from the program's end to its PDF here."""
import os
import shutil
import subprocess
import tempfile
import time

PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
CUPS_PDF_CONFIG = "/etc/cups/cups-pdf-{}.conf"


class CupsPdfPrinter:
    def __init__(self, queue="PDF"):
        self.root = None
        self.queue = queue
        # Tells this server's cups-pdf configuration from any other's.
        self.name = f"quillet-{os.getpid()}-{id(self) & 0xFFFF:x}"
        self.config = CUPS_PDF_CONFIG.format(self.name)
        self.process = None

    @property
    def env(self):
        """What a program needs in its environment to see this server's queue."""
        return {"CUPS_SERVER": self.socket}

    def __enter__(self):
        for tool in ("cupsd", "lpadmin", "lpstat"):
            if not shutil.which(tool):
                raise AssertionError(f"{tool} is missing: install cups and printer-driver-cups-pdf")
        if not os.path.exists(PPD):
            raise AssertionError(f"{PPD} is missing: install printer-driver-cups-pdf")
        # The filters run as the lp user: every folder on the way to the spool
        # must be open to it, which a test's private temporary folder is not.
        self.root = tempfile.mkdtemp(prefix="cups-", dir="/tmp")
        os.chmod(self.root, 0o755)
        self.socket = os.path.join(self.root, "cups.sock")
        self.out = os.path.join(self.root, "pdf")
        for folder in ("spool", "cache", "state", "tmp", "log", "cups-pdf", self.out):
            os.makedirs(os.path.join(self.root, folder), exist_ok=True)
        os.chmod(os.path.join(self.root, "tmp"), 0o1777)
        self._write_configuration()
        self.log = open(os.path.join(self.root, "cupsd.out"), "w")
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(self.root, "cupsd.conf"),
             "-s", os.path.join(self.root, "cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self._wait(lambda: os.path.exists(self.socket), 15, "cupsd's socket")
            self._cups("lpadmin", "-p", self.queue, "-E", "-v", f"cups-pdf:/{self.name}", "-P", PPD)
            self._wait(lambda: f"printer {self.queue} " in self._cups("lpstat", "-p"), 15, "the queue")
        except BaseException:
            self.stop()
            raise
        return self

    def _write_configuration(self):
        with open(os.path.join(self.root, "cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {self.root}\nRequestRoot {self.root}/spool\nCacheDir {self.root}/cache\n"
                    f"StateDir {self.root}/state\nTempDir {self.root}/tmp\nPrintcap {self.root}/printcap\n"
                    f"AccessLog {self.root}/log/access_log\nErrorLog {self.root}/log/error_log\n"
                    f"PageLog {self.root}/log/page_log\n")
        with open(os.path.join(self.root, "cupsd.conf"), "w") as f:
            f.write(f"Listen {self.socket}\nBrowsing No\nWebInterface No\nLogLevel info\n"
                    "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        # Label 2: every file name carries its job number.
        with open(self.config, "w") as f:
            f.write(f"Out {self.out}\nSpool {self.root}/cups-pdf\nLog {self.root}/log\nLabel 2\n")

    def _cups(self, *argv):
        result = subprocess.run(argv, env=dict(os.environ, **self.env), capture_output=True, text=True,
                                stdin=subprocess.DEVNULL, timeout=30)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(argv)} failed: {result.stdout}{result.stderr}")
        return result.stdout

    def _wait(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while not predicate():
            if self.process.poll() is not None:
                raise AssertionError(f"cupsd ended while waiting for {what}:\n{self.errors()}")
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}:\n{self.errors()}")
            time.sleep(0.1)

    def errors(self):
        """What cupsd said went wrong, for failure messages (its folder goes with it)."""
        lines = []
        for name in ("cupsd.out", "log/error_log"):
            path = os.path.join(self.root, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    lines += [line.rstrip() for line in f if not line.startswith(("I ", "D ", "W "))]
        return "\n".join(lines[-20:])

    def pending_jobs(self):
        return self._cups("lpstat", "-o", self.queue).strip()

    def job_count(self):
        """Jobs this server has taken, finished or not."""
        return len(self._cups("lpstat", "-W", "all", "-o", self.queue).splitlines())

    def pdfs(self):
        return sorted(os.path.join(self.out, name) for name in os.listdir(self.out) if name.endswith(".pdf"))

    def wait_for_pdfs(self, count, timeout=120):
        """The PDF files, once at least count are there and no job is left."""
        self._wait(lambda: len(self.pdfs()) >= count and not self.pending_jobs(), timeout,
                   f"{count} PDF file(s) in {self.out}")
        return self.pdfs()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process:
            self.log.close()
        if os.path.exists(self.config):
            os.remove(self.config)
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None

    def __exit__(self, *exc):
        self.stop()

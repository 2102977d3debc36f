"""Runs button jobs from job files the way a user's shortcut does: an installed
product, the virtual scanner, and "Quillet.exe /B n "<job file>"."""
import os
import re
import subprocess

from harness import BIN, Wine, to_windows_path

PRODUCT = "Oskarin Scanner"
TITLE = f"Button Configuration ({PRODUCT})"
DEVICE = r"HKLM\Software\Oskarin Corp\Virtual Scanner"


class JobRunner:
    def __init__(self, name):
        self.wine = Wine.fresh(name)
        result = self.wine.run(os.path.join(BIN, "ProductSetup.exe"), "install", "/product", PRODUCT,
                               "/source", to_windows_path(BIN))
        if result.returncode != 0:
            raise AssertionError(f"installing {PRODUCT} failed: {result.stdout}{result.stderr}")
        self.device(Connected=1, Pages=3, Width=620, Height=877, Bits=24, Sources=0x19)
        os.makedirs(self.wine.drive_c("scan jobs"), exist_ok=True)

    def device(self, **values):
        for name, value in values.items():
            self.wine.reg_set(DEVICE, name.replace("_", " "), value)

    def program_folder(self, *parts):
        return self.wine.drive_c("Program Files", "Oskarin", PRODUCT, *parts)

    def folder(self, name):
        """An empty output folder in the prefix: (Linux path, Windows path)."""
        path = self.wine.drive_c("out", name)
        subprocess.run(["rm", "-rf", path], check=True)
        return path, "C:\\out\\" + name

    def write_job(self, text, name="job.ini"):
        path = self.wine.drive_c("scan jobs", name)
        with open(path, "w", newline="\r\n") as job:
            job.write(text)
        # The space makes the command line carry the path in double quotes,
        # as a shortcut to a job does.
        return "C:\\scan jobs\\" + name

    def start_job(self, button, job_file, env=None):
        self.wine.run("reg", "delete", DEVICE, "/v", "Last Scan Settings", "/f")
        self.wine.run("reg", "delete", DEVICE, "/v", "Last End Of Scan", "/f")
        return self.wine.start(self.program_folder("Quillet.exe"), "/B", str(button), job_file, env=env)

    def finish(self, process, timeout=60):
        """Waits for the job to end: the program then goes on as the tray
        instance (its hidden main window appears) or exits. True when it went on."""
        try:
            self.wine.ui("wait", title=TITLE, timeout_ms=timeout * 1000)
        except AssertionError:
            if process.poll() is None:
                raise
            return False
        self.quit()
        self.wine.wait_exit(process)
        return True

    def run_job(self, button, text, timeout=60, env=None):
        return self.finish(self.start_job(button, self.write_job(text), env), timeout)

    def quit(self):
        self.wine.run(self.program_folder("Quillet.exe"), "/q", timeout=60)

    def binary(self, value):
        result = self.wine.run("reg", "query", DEVICE, "/v", value)
        for line in result.stdout.splitlines():
            match = re.match(r"\s+(.+?)\s{4}REG_BINARY\s{4}([0-9A-Fa-f]*)\s*$", line)
            if match:
                return bytes.fromhex(match.group(2))
        return None

    def shutdown(self):
        self.wine.shutdown()

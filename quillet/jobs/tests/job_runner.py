"""Runs button jobs from job files the way a user's shortcut does: an installed
product, the virtual scanner, and "Quillet.exe /B n "<job file>"."""
import os
import subprocess

from product import (DEVICE, LAST_END_OF_SCAN, LAST_SCAN_SETTINGS, PRODUCT, QUILLET_EXE, TITLE,  # noqa: F401
                     installed_prefix, program_folder)


class JobRunner:
    """A context manager: leaving it ends the prefix."""

    def __init__(self, name):
        self.wine = installed_prefix(name, PRODUCT)
        try:
            self.device(Connected=1, Pages=3, Width=620, Height=877, Bits=24, Sources=0x19)
            os.makedirs(self.wine.drive_c("scan jobs"), exist_ok=True)
        except BaseException:
            self.wine.shutdown()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.shutdown()
        return False

    def device(self, **values):
        for name, value in values.items():
            self.wine.reg_set(DEVICE, name.replace("_", " "), value)

    def program_folder(self, *parts):
        return program_folder(self.wine, PRODUCT, *parts)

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
        self.wine.reg_delete_value(DEVICE, LAST_SCAN_SETTINGS)
        self.wine.reg_delete_value(DEVICE, LAST_END_OF_SCAN)
        return self.wine.start(self.program_folder(QUILLET_EXE), "/B", str(button), job_file, env=env)

    def finish(self, process, timeout=60):
        """Waits for the job to end: the program then goes on as the tray
        instance (its hidden main window appears) or exits. True when it went on."""
        if not self.wine.wait_window_or_exit(process, TITLE, timeout):
            return False
        self.quit()
        self.wine.wait_exit(process)
        return True

    def run_job(self, button, text, timeout=60, env=None):
        return self.finish(self.start_job(button, self.write_job(text), env), timeout)

    def quit(self):
        self.wine.run(self.program_folder(QUILLET_EXE), "/q", timeout=60)

    def binary(self, value):
        data = self.wine.reg_get(DEVICE, value)
        return data if isinstance(data, bytes) else None

    def shutdown(self):
        self.wine.shutdown()

"""Runs button jobs from job files the way a user's shortcut does: an installed
product, the virtual scanner, and "Quillet.exe /B n "<job file>"."""
from product import (DEVICE, LAST_END_OF_SCAN, LAST_SCAN_SETTINGS, PRODUCT, QUILLET_EXE, TITLE,  # noqa: F401
                     ButtonJobs, installed_prefix)


class JobRunner(ButtonJobs):
    """The product installed, the virtual scanner connected with small pages."""

    def __init__(self, name):
        super().__init__(installed_prefix(name, PRODUCT))
        try:
            self.device(Connected=1, Pages=3, Width=620, Height=877, Bits=24, Sources=0x19)
        except BaseException:
            self.shutdown()
            raise

    def start_job(self, button, job_file, env=None):
        # The scan settings and end of scan the tests read are this job's.
        self.wine.reg_delete_value(DEVICE, LAST_SCAN_SETTINGS)
        self.wine.reg_delete_value(DEVICE, LAST_END_OF_SCAN)
        return self.start_button(button, job_file, env)

    def run_job(self, button, text, timeout=None, env=None):
        return self.finish(self.start_job(button, self.write_job(text), env), timeout)

    def binary(self, value):
        data = self.wine.reg_get(DEVICE, value)
        return data if isinstance(data, bytes) else None


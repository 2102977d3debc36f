"""Variants of the sample CD and install.exe started from them, for the
installer's end-to-end tests."""
import os
import shutil
import subprocess

from harness import BIN, Wine, test_folder, wait_until
from product import COMPANY as OSKARIN, DRIVERS

CD = os.path.join(os.path.dirname(BIN), "sample-cd")


class SampleCd:
    """A copy of the sample CD in a scratch folder; Model.ini can be replaced."""

    def __init__(self, name):
        self.path = test_folder("cds", name)  # the test's own: tests run side by side
        shutil.rmtree(self.path, ignore_errors=True)
        shutil.copytree(CD, self.path)

    def write(self, relative, text):
        with open(os.path.join(self.path, relative), "w", encoding="cp1252", newline="\r\n") as f:
            f.write(text)

    def read(self, relative):
        path = os.path.join(self.path, relative)
        if not os.path.exists(path):
            return None
        with open(path, encoding="cp1252") as f:
            return f.read()

    def model_ini(self, models=None, names=None, extra=""):
        """Model.ini with the given [Model] and [Model Name] lines and the
        sample CD's other sections."""
        with open(os.path.join(CD, "Model.ini"), encoding="cp1252") as f:
            original = f.read()
        rest = original[original.index("[QS-1000]"):]
        models = "\n".join(f"{i + 1}={m}" for i, m in enumerate(models or []))
        names = "\n".join(names or [])
        self.write("Model.ini", f"[Model]\n{models}\n\n[Model Name]\n{names}\n\n{extra}\n{rest}")


def fresh_prefix(name, version=None):
    """A clean prefix of its own, set to a Windows version; nothing is left
    running when this fails. A context manager as Wine is."""
    wine = Wine.fresh(name)
    if version and wine.run("winecfg", "-v", version).returncode != 0:
        wine.shutdown()
        raise AssertionError(f"winecfg -v {version} failed")
    return wine


def start_from_cd(wine, cd, program, *args, cwd=None):
    """Starts a program of the CD (a path relative to it) with the CD as the current folder."""
    process = subprocess.Popen([wine.env["WINE"], os.path.join(cd.path, program), *args], env=wine.env,
                               cwd=cwd or cd.path, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wine.processes.append(process)
    return process


def start_install(wine, cd, *args, cwd=None):
    """Starts install.exe from the CD with the CD as the current folder."""
    return start_from_cd(wine, cd, "install.exe", *args, cwd=cwd)


def show_window(wine, cd, title):
    """A top-level window titled exactly `title` (the CD's stand-in set-up
    shows it), open until it is closed."""
    process = start_from_cd(wine, cd, os.path.join("Driver", "Setup.exe"), "/window", title)
    wine.ui("wait", title=title, visible=True, timeout_ms=30000)
    return process


def mark_key(model):
    return DRIVERS + "\\" + model


def add_mark(wine, model, installed=None):
    wine.reg_create_key(mark_key(model))
    if installed is not None:
        wine.reg_set(mark_key(model), "INSTALLED", installed)


def has_key(wine, key):
    return wine.reg_has_key(key)


def clear_marks(wine):
    wine.reg_delete_key(OSKARIN)


def message_box(wine, title, timeout_ms=30000):
    """A message box's caption and text lines."""
    return wine.ui("msgbox", title=title, cls="#32770", visible=True, timeout_ms=timeout_ms).split("\n")


def wait_title(wine, title, timeout_ms=30000):
    return wine.ui("wait", title=title, visible=True, timeout_ms=timeout_ms)


def leave_menu(wine, title, process):
    """Exit on the main menu page, confirmed with OK; the installer ends."""
    wine.ui("command", title=title, id=1005)
    wine.ui("press", "OK", title=title, cls="#32770", visible=True, timeout_ms=30000)
    return wine.wait_exit(process, timeout=60)


def window_titles(wine):
    return [line.split("\t")[3] for line in wine.ui("list").split("\n") if line.count("\t") >= 3
            and line.split("\t")[2] == "1"]


__all__ = ["CD", "SampleCd", "fresh_prefix", "start_from_cd", "start_install", "show_window", "add_mark", "has_key",
           "clear_marks", "message_box", "wait_title", "leave_menu", "mark_key", "window_titles", "wait_until"]

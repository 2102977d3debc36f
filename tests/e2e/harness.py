"""Runs the suite's real programs in a Wine prefix and acts on their windows
through the UI driver, for the end-to-end tests."""
import functools
import io
import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time

SOURCE = os.environ["QUILLET_SOURCE"]
BUILD_DIR = os.environ["QUILLET_BUILD_DIR"]
BIN = os.environ["QUILLET_BIN"]
ARCH = os.environ.get("QUILLET_ARCH", "x86")
WINE_ROOT = os.path.join(BUILD_DIR, "wine", ARCH)
ARTIFACTS = os.path.join(BUILD_DIR, "artifacts")


@functools.lru_cache(maxsize=None)
def wine_env(prefix):
    """The environment scripts/wine-env.sh makes for a prefix."""
    env = dict(os.environ, BUILD_DIR=BUILD_DIR, QUILLET_ARCH=ARCH, WINEPREFIX=prefix)
    out = subprocess.run(
        ["bash", "-c", f'source "{SOURCE}/scripts/wine-env.sh" && env -0'],
        env=env, check=True, capture_output=True).stdout
    return dict(item.split("=", 1) for item in out.decode().split("\0") if "=" in item)


def to_windows_path(path):
    """The path of a host file as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class UiError(AssertionError):
    pass


class Wine:
    """One prefix: the shared test prefix, or a test's own copy of the template."""

    def __init__(self, prefix=None):
        self.prefix = prefix or os.path.join(WINE_ROOT, "prefix")
        self.env = wine_env(self.prefix)
        self.processes = []
        self.display = None

    @classmethod
    def fresh(cls, name):
        """A clean prefix of its own, copied from the template."""
        prefix = os.path.join(WINE_ROOT, "tests", name)
        if os.path.exists(prefix):
            Wine(prefix).shutdown()
            shutil.rmtree(prefix)
        os.makedirs(os.path.dirname(prefix), exist_ok=True)
        subprocess.run(["cp", "-a", os.path.join(WINE_ROOT, "template"), prefix], check=True)
        wine = cls(prefix)
        wine.own_display()
        wine.boot()
        return wine

    def own_display(self):
        """Gives the prefix an X server of its own. On a shared one the virtual
        desktops of prefixes tested side by side lie on top of each other, and
        a screenshot of a covered one comes out black."""
        read, write = os.pipe()
        self.display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp"], pass_fds=(write,), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.env = dict(self.env, DISPLAY=":" + number)

    def boot(self):
        """Starts the prefix's server, services and desktop with no pipe of
        ours: they outlive the programs, and a reader would wait for them to
        close it. Returns once the desktop is up, for the tests that look at
        it from their first step."""
        quiet = dict(env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([self.env["WINESERVER"], "-p"], check=True, **quiet)
        subprocess.run([self.env["WINE"], "wineboot"], timeout=120, **quiet)
        subprocess.Popen([self.env["WINE"], "explorer.exe", "/desktop=Default"], **quiet)
        uidriver = [self.env["WINE"], os.path.join(BIN, "uidriver.exe"), "wait", "--class", "Shell_TrayWnd",
                    "--timeout", "2000"]
        wait_until(lambda: subprocess.run(uidriver, timeout=60, **quiet).returncode == 0, timeout=90,
                   interval=0.5, what="the desktop of " + self.prefix)

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def start(self, program, *args, env=None, stdin=None):
        """Starts a Windows program; the caller waits for its windows."""
        process = subprocess.Popen([self.env["WINE"], program, *args], env=dict(self.env, **(env or {})),
                                   stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.processes.append(process)
        return process

    def run(self, program, *args, timeout=120, env=None):
        """Runs a Windows program to its end. Its output goes to files, not
        pipes: every process a Wine program starts keeps its stderr, and a
        reader of a pipe would wait for that process too."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            ended = subprocess.run([self.env["WINE"], program, *args], env=dict(self.env, **(env or {})),
                                   stdout=out, stderr=err, timeout=timeout)
            texts = []
            for stream in (out, err):
                stream.seek(0)
                texts.append(io.TextIOWrapper(stream, errors="replace").read())  # newlines as text mode has them
            return subprocess.CompletedProcess(ended.args, ended.returncode, *texts)

    def ui(self, command, *args, title=None, cls=None, id=None, has=None, timeout_ms=10000, visible=False):
        """One UI driver command; its output, or UiError with what went wrong."""
        argv = [os.path.join(BIN, "uidriver.exe"), command]
        if title is not None:
            argv += ["--title", title]
        if cls is not None:
            argv += ["--class", cls]
        if id is not None:
            argv += ["--id", str(id)]
        if has is not None:
            argv += ["--has", str(has)]
        if visible:
            argv.append("--visible")
        argv += ["--timeout", str(timeout_ms), *args]
        result = self.run(*argv, timeout=timeout_ms / 1000 + 60)
        if result.returncode != 0:
            raise UiError(result.stderr.strip() or f"uidriver {command} failed")
        return result.stdout.rstrip("\r\n").replace("\r\n", "\n")

    def screenshot(self, title, name, has=None, id=None):
        """Keeps a picture of a window, or of one of its controls, as the screen shows it."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        bmp = os.path.join(ARTIFACTS, name + ".bmp")
        self.ui("screenshot", to_windows_path(bmp), title=title, has=has, id=id)
        png = os.path.join(ARTIFACTS, name + ".png")
        subprocess.run(["convert", bmp, png], check=True)
        os.remove(bmp)
        return png

    def wait_exit(self, process, timeout=30):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            raise AssertionError(f"{process.args[1]} did not end within {timeout} s")

    def reg_query(self, key, value):
        """A registry value as `reg query` prints it, or None when missing.
        Only reg's own "not found" answer means missing: a run that failed
        otherwise (a Wine program that did not start under load) is asked
        again, so a test never takes a value it could not read for absent."""
        for _ in range(3):
            result = self.run("reg", "query", key, "/v", value)
            if result.returncode == 0 or "Unable to find" in result.stdout:
                break
        else:
            raise AssertionError(f"reg query {key} {value} failed: {result.returncode} {result.stdout}{result.stderr}")
        if result.returncode != 0:
            return None
        # Lines read "    NAME    TYPE    DATA"; names may hold single spaces.
        for line in result.stdout.splitlines():
            parts = re.split(r"\s{4}", line.strip(), maxsplit=2)
            if len(parts) >= 2 and parts[0].lower() == value.lower():
                return parts[2] if len(parts) == 3 else ""
        return None

    def reg_set(self, key, value, data):
        """Writes a registry value: an int as REG_DWORD, anything else as REG_SZ."""
        kind, text = ("REG_DWORD", str(data & 0xFFFFFFFF)) if isinstance(data, int) else ("REG_SZ", str(data))
        result = self.run("reg", "add", key, "/v", value, "/t", kind, "/d", text, "/f")
        if result.returncode != 0:
            raise AssertionError(f"reg add {key} {value} failed: {result.stdout}{result.stderr}")

    def reg_delete_key(self, key):
        self.run("reg", "delete", key, "/f")

    def stop_processes(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.processes.clear()

    def shutdown(self):
        """Ends the prefix's programs, its wineserver and its own X server."""
        self.stop_processes()
        subprocess.run([self.env["WINESERVER"], "-k"], env=self.env, capture_output=True)
        subprocess.run([self.env["WINESERVER"], "-w"], env=self.env, capture_output=True, timeout=30)
        if self.display:
            self.display.terminate()
            self.display.wait()
            self.display = None


class LineReader:
    """A running program's stdout, line by line, with a timeout."""

    def __init__(self, process):
        self.process = process
        self.lines = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\r\n"))
        self.lines.put(None)

    def next(self, timeout=30):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError("no line from the program within %d s" % timeout)
        if line is None:
            raise AssertionError("the program ended: " + self.process.stderr.read())
        return line


def wait_until(predicate, timeout=10.0, interval=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)

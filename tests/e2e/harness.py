"""Runs the suite's real programs in a Wine prefix and acts on their windows
and registry through the UI driver, for the end-to-end tests.

Every test (a CTest test: one script) works in prefixes of its own, copied
from the template below build/wine/ARCH/tests/TEST/, each with an X server of
its own, so that tests run side by side:

    with Wine.fresh("name") as wine:      # a clean prefix; torn down at the end
        wine.run(program)                 # waits for its end
        wine.ui("wait", title="...")      # the one UI driver serving this prefix
        wine.reg_set(key, "Value", 1)     # the registry, through the same driver

In a TestCase, `cls.wine = cls.enterClassContext(Wine.fresh("name"))` tears
the prefix down also when setUpClass fails after it. `Wine()` is the test's
default prefix, made on first use and torn down when the test ends.

A prefix takes 0.7 GB. A test script ends with `harness.main()` (unittest's
main): when every test passed, the script's prefixes go with it; when one
failed they stay for a look until the test runs again, and so do the
prefixes of a script that ran no tests through it (a benchmark says
`harness.finish(passed)` itself). QUILLET_KEEP_PREFIXES=1 keeps them always."""
import atexit
import functools
import io
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SOURCE = os.environ["QUILLET_SOURCE"]
BUILD_DIR = os.environ["QUILLET_BUILD_DIR"]
BIN = os.environ["QUILLET_BIN"]
ARCH = os.environ.get("QUILLET_ARCH", "x86")
WINE_ROOT = os.path.join(BUILD_DIR, "wine", ARCH)
ARTIFACTS = os.path.join(BUILD_DIR, "artifacts")
# The CTest test this process runs (quillet_add_e2e sets it); its prefixes live together.
TEST = os.environ.get("QUILLET_TEST") or "manual"
TEST_ROOT = os.path.join(WINE_ROOT, "tests", TEST)
UIDRIVER = os.path.join(BIN, "uidriver.exe")
# The Windows version every prefix of this process reports, as winecfg -v
# names it ("win10"); empty keeps the template's Windows 7. A test that runs
# other tests' cases under another version sets it, and any test script runs
# so with the variable set.
WINDOWS_VERSION = os.environ.get("QUILLET_WINDOWS_VERSION", "")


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
    """A UI driver command that could not be done; the driver's reason."""


class DriverGone(AssertionError):
    """The serving UI driver ended or stopped answering."""


def _escape(field):
    return (str(field).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
            .replace("\0", "\\0"))


def _unescape(field):
    out, i = [], 0
    simple = {"\\": "\\", "t": "\t", "n": "\n", "r": "\r", "0": "\0"}
    while i < len(field):
        c = field[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        code = field[i + 1]
        if code == "x":
            out.append(chr(int(field[i + 2:i + 4], 16)))
            i += 4
        else:
            out.append(simple[code])
            i += 2
    return "".join(out)


class UiDriver:
    """One `uidriver serve` process in a prefix: a request line in, an answer
    line out (tests/uidriver/protocol.h). Started on first use; a driver that
    died is started again for the next request."""

    def __init__(self, env):
        self.env = env
        self.process = None
        self.lock = threading.Lock()

    def _start(self):
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([self.env["WINE"], UIDRIVER, "serve"], env=self.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.errors)
        self.answers = queue.Queue()
        threading.Thread(target=self._pump, args=(self.process, self.answers), daemon=True).start()

    @staticmethod
    def _pump(process, answers):
        for line in process.stdout:
            answers.put(line)
        answers.put(None)

    def _said(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace").strip()

    def request(self, fields, timeout):
        """The answer's status ("ok", "missing" or "error") and fields."""
        with self.lock:
            if self.process is None or self.process.poll() is not None:
                self._start()
            line = "\t".join(_escape(f) for f in fields) + "\n"
            try:
                self.process.stdin.write(line.encode())
                self.process.stdin.flush()
                answer = self.answers.get(timeout=timeout)
            except (BrokenPipeError, queue.Empty) as failure:
                answer = failure
            if not isinstance(answer, bytes):
                self.stop(wait=False)
                what = "did not answer within %d s" % timeout if isinstance(answer, queue.Empty) else "ended"
                raise DriverGone(f"the UI driver {what} ({fields[0]}): {self._said()}")
        parts = answer.decode("utf-8", errors="replace").rstrip("\r\n").split("\t")
        return parts[0], [_unescape(p) for p in parts[1:]]

    def stop(self, wait=True):
        """Ends the driver: it ends by itself once its input closes; one that
        does not answer (wait False) is killed."""
        if self.process is None:
            return
        try:
            self.process.stdin.close()
            if not wait:
                raise subprocess.TimeoutExpired(self.process.args, 0)
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        self.process = None


# Whether the script's prefixes go when it ends: set by main() or finish().
_remove_prefixes = False


def finish(passed):
    """Says how the script's work went: the prefixes of a script that passed
    go when it ends (unless QUILLET_KEEP_PREFIXES is set), a failed one's stay."""
    global _remove_prefixes
    _remove_prefixes = passed and not os.environ.get("QUILLET_KEEP_PREFIXES")


def main():
    """unittest.main for a test script, which then decides about its prefixes
    by the tests' outcome and exits as unittest.main does."""
    program = unittest.main(exit=False)
    passed = program.result.wasSuccessful()
    finish(passed)
    sys.exit(0 if passed else 1)


def _clear_test_root():
    """What an earlier run of this test left: its programs end, its folder goes."""
    if os.path.isdir(TEST_ROOT):
        for name in os.listdir(TEST_ROOT):
            path = os.path.join(TEST_ROOT, name)
            if os.path.exists(os.path.join(path, "system.reg")):
                Prefix(path).stop()
        shutil.rmtree(TEST_ROOT, ignore_errors=True)


def test_folder(*parts):
    """A path in the test's own folder below build/wine/ARCH/tests (made; what
    an earlier run of the test left there is gone): for files of the test that
    tests side by side must not share. It goes with the prefixes."""
    Prefix.clear_once()
    path = os.path.join(TEST_ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


class Prefix:
    """A prefix on disk, its X server, its wineserver and its serving driver."""
    _open = {}
    _cleared = False

    def __init__(self, path):
        self.path = path
        self.display = None
        self.env = dict(wine_env(path))
        self.driver = UiDriver(self.env)
        self.running = False
        self.mounts = []

    @classmethod
    def clear_once(cls):
        if not Prefix._cleared:
            Prefix._cleared = True
            _clear_test_root()

    @classmethod
    def at(cls, path):
        cls.clear_once()
        if path not in cls._open:
            cls._open[path] = cls(path)
        return cls._open[path]

    def make(self):
        """The prefix made afresh from the template, then started."""
        self.stop()
        if os.path.exists(self.path):
            shutil.rmtree(self.path)
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        subprocess.run(["cp", "-a", os.path.join(WINE_ROOT, "template"), self.path], check=True)
        self.start()
        if WINDOWS_VERSION:
            self.set_windows_version(WINDOWS_VERSION)

    def set_windows_version(self, version):
        """The version the prefix's programs see from their next start on."""
        # Not a pipe: a reader of one would also wait for the services that winecfg may start.
        with tempfile.TemporaryFile() as err:
            ended = subprocess.run([self.env["WINE"], "winecfg", "-v", version], env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err, timeout=60)
            if ended.returncode != 0:
                err.seek(0)
                self.stop()
                raise AssertionError(f"winecfg -v {version} failed: {err.read().decode(errors='replace')}")

    def start(self):
        try:
            self._own_display()
            self._boot()
        except BaseException:
            self.stop()
            raise
        self.running = True

    def _own_display(self):
        """Gives the prefix an X server of its own. On a shared one the virtual
        desktops of prefixes tested side by side lie on top of each other, and
        a screenshot of a covered one comes out black."""
        read, write = os.pipe()
        # It ends with the test process, also when CTest kills that at its
        # timeout and no clean-up of ours runs.
        self.display = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "Xvfb", "-displayfd", str(write),
                                         "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write,),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def _boot(self):
        """Starts the prefix's server, services and desktop with no pipe of
        ours: they outlive the programs, and a reader would wait for them to
        close it. Returns once the desktop is up, for the tests that look at
        it from their first step."""
        quiet = dict(env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([self.env["WINESERVER"], "-p"], check=True, **quiet)
        subprocess.run([self.env["WINE"], "wineboot"], timeout=120, **quiet)
        subprocess.Popen([self.env["WINE"], "explorer.exe", "/desktop=Default"], **quiet)
        deadline = time.monotonic() + 90
        while True:
            status, fields = self.driver.request(["wait", "--class", "Shell_TrayWnd", "--timeout", "5000"], 60)
            if status == "ok":
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"the desktop of {self.path} did not come up: {fields}")

    def mount_small_drive(self, letter, size_kib):
        folder = os.path.join(self.path, "small-drive-" + letter.lower())
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_kib}k", "tmpfs", folder], check=True)
        self.mounts.append(folder)
        link = os.path.join(self.path, "dosdevices", letter.lower() + ":")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(folder, link)
        return folder

    def stop(self):
        """Ends the driver, every program of the prefix, its wineserver and its X server."""
        self.driver.stop()
        if os.path.exists(self.path):
            subprocess.run([self.env["WINESERVER"], "-k"], env=self.env, capture_output=True)
            subprocess.run([self.env["WINESERVER"], "-w"], env=self.env, capture_output=True, timeout=30)
        # A drive's tmpfs goes with the prefix, or removing the prefix's folder would stop at it.
        while self.mounts:
            subprocess.run(["umount", "-l", self.mounts.pop()], capture_output=True)
        if self.display:
            self.display.terminate()
            self.display.wait()
            self.display = None
            self.env.pop("DISPLAY", None)
            if os.environ.get("DISPLAY"):
                self.env["DISPLAY"] = os.environ["DISPLAY"]
        self.running = False


@atexit.register
def _stop_every_prefix():
    for prefix in list(Prefix._open.values()):
        if prefix.running:
            prefix.stop()
    if Prefix._cleared and _remove_prefixes:
        shutil.rmtree(TEST_ROOT, ignore_errors=True)


class Wine:
    """Programs in one prefix: a clean one of its own (Wine.fresh), or the
    test's default prefix (Wine()). A context manager: leaving it ends the
    prefix (shutdown)."""

    def __init__(self, prefix=None):
        if prefix is None:
            self._prefix = Prefix.at(os.path.join(TEST_ROOT, "default"))
            if not self._prefix.running:
                self._prefix.make()
        else:
            self._prefix = Prefix.at(prefix)
        self.prefix = self._prefix.path
        self.processes = []

    @property
    def env(self):
        return self._prefix.env

    @property
    def display(self):
        return self._prefix.display

    @classmethod
    def fresh(cls, name):
        """A clean prefix of its own, copied from the template, with its own X
        server and its desktop up. Nothing is left running when this fails."""
        prefix = Prefix.at(os.path.join(TEST_ROOT, name))
        prefix.make()
        return cls(prefix.path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.shutdown()
        return False

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def start(self, program, *args, env=None, stdin=None, output=None):
        """Starts a Windows program; the caller waits for its windows. Its
        output comes through pipes, or goes into the file `output` (for a
        program that writes much while it runs, such as Wine's traces)."""
        command, full_env = [self.env["WINE"], program, *args], dict(self.env, **(env or {}))
        if output is None:
            process = subprocess.Popen(command, env=full_env, stdin=stdin, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True)
        else:
            with open(output, "w") as f:  # the program keeps a handle of its own
                process = subprocess.Popen(command, env=full_env, stdin=stdin, stdout=f, stderr=subprocess.STDOUT)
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

    # The UI driver

    def _driver(self, *fields, timeout=60):
        return self._prefix.driver.request([str(f) for f in fields], timeout)

    def ui(self, command, *args, title=None, cls=None, id=None, has=None, timeout_ms=10000, visible=False):
        """One UI driver command; its output, or UiError with what went wrong."""
        fields = [command]
        if title is not None:
            fields += ["--title", title]
        if cls is not None:
            fields += ["--class", cls]
        if id is not None:
            fields += ["--id", str(id)]
        if has is not None:
            fields += ["--has", str(has)]
        if visible:
            fields.append("--visible")
        fields += ["--timeout", str(timeout_ms), *args]
        status, answer = self._driver(*fields, timeout=timeout_ms / 1000 + 60)
        if status != "ok":
            raise UiError(answer[0] if answer else f"uidriver {command} failed")
        return answer[0].rstrip("\r\n").replace("\r\n", "\n") if answer else ""

    def screenshot(self, title, name, has=None, id=None, cls=None):
        """Keeps a picture of a window, or of one of its controls, as the screen shows it."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        bmp = os.path.join(ARTIFACTS, name + ".bmp")
        self.ui("screenshot", to_windows_path(bmp), title=title, has=has, id=id, cls=cls)
        png = os.path.join(ARTIFACTS, name + ".png")
        subprocess.run(["convert", bmp, png], check=True)
        os.remove(bmp)
        return png

    def spy(self, title, name, seconds):
        """Records what the window with the title takes from its queue, for
        at most SECONDS: the spy's process and a function that gives the
        lines heard so far (the log's header left out)."""
        log = test_folder(f"spy-{name}.log")
        if os.path.exists(log):
            os.remove(log)
        spy = self.start(UIDRIVER, "spy", to_windows_path(log), "--title", title, "--timeout", str(seconds * 1000))
        wait_until(lambda: os.path.exists(log), timeout=30, what="the spy's hook")

        def lines():
            with open(log) as f:
                return f.read().split("\n")[1:-1]
        return spy, lines

    def wait_window_or_exit(self, process, title, timeout):
        """True once a window with the title shows, False as soon as the
        process ends without one; AssertionError when neither happens in time."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.ui("wait", title=title, timeout_ms=1000)
                return True
            except AssertionError:
                if process.poll() is not None:
                    return False
                if time.monotonic() > deadline:
                    raise

    def wait_exit(self, process, timeout=30):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            raise AssertionError(f"{process.args[1]} did not end within {timeout} s")

    # The registry, through the UI driver. Keys as reg.exe takes them:
    # "HKLM\\Software\\...", "HKEY_CURRENT_USER\\...".

    def _registry(self, *fields):
        """(True, fields) when done, (False, "key" or "value") when not there; AssertionError otherwise."""
        status, answer = self._driver(*fields)
        if status == "ok":
            return True, answer
        if status == "missing":
            return False, answer[0]
        raise AssertionError(f"registry {' '.join(fields[:3])}: {answer[0] if answer else status}")

    def reg_get(self, key, value):
        """A value as Python has it, or None when it (or its key) is missing:
        int for REG_DWORD and REG_QWORD, str for REG_SZ and REG_EXPAND_SZ,
        a list of str for REG_MULTI_SZ, bytes for anything else."""
        found, answer = self._registry("regget", key, value)
        if not found:
            return None
        kind, data = answer
        if kind in ("REG_DWORD", "REG_QWORD"):
            return int(data)
        if kind in ("REG_SZ", "REG_EXPAND_SZ"):
            return data
        if kind == "REG_MULTI_SZ":
            return data.split("\0") if data else []
        return bytes.fromhex(data)

    def reg_set(self, key, value, data, kind=None):
        """Writes a registry value, creating its key: an int as REG_DWORD, bytes
        as REG_BINARY, a list of texts as REG_MULTI_SZ, anything else as
        REG_SZ; kind ("REG_EXPAND_SZ", "REG_QWORD", ...) chooses otherwise."""
        if kind is None:
            if isinstance(data, int):
                kind, data = "REG_DWORD", data & 0xFFFFFFFF
            elif isinstance(data, (bytes, bytearray)):
                kind = "REG_BINARY"
            elif isinstance(data, (list, tuple)):
                kind = "REG_MULTI_SZ"
            else:
                kind = "REG_SZ"
        if isinstance(data, (bytes, bytearray)):
            data = data.hex()
        elif isinstance(data, (list, tuple)):
            data = "\0".join(data)
        self._registry("regset", key, value, kind, data)

    def reg_create_key(self, key):
        self._registry("regkey", key)

    def reg_delete_value(self, key, value):
        """Deletes a value; False when there was none."""
        return self._registry("regdelete", key, value)[0]

    def reg_delete_key(self, key):
        """Deletes a key with everything below it; False when there was none."""
        return self._registry("regdeletekey", key)[0]

    def reg_has_key(self, key):
        return self._registry("reglist", key)[0]

    def reg_list(self, key):
        """(subkey names, value names) of a key, or None when it is missing."""
        found, answer = self._registry("reglist", key)
        if not found:
            return None
        return ([e[4:] for e in answer if e.startswith("key:")], [e[6:] for e in answer if e.startswith("value:")])

    # The end

    def small_drive(self, letter, size_kib):
        """A drive of the prefix that holds only size_kib KiB, so that writes to
        it really fail when it is full: a tmpfs of its own (we are root here)
        behind dosdevices, unmounted when the prefix stops. Returns the folder
        on the Linux side."""
        return self._prefix.mount_small_drive(letter, size_kib)

    def cd_drive(self, letter, folder):
        """A CD-ROM drive of the prefix on a folder: its link in dosdevices and
        the type "cdrom" in the registry. The mount manager reads the types
        only when the prefix starts, so the prefix restarts (its programs end)."""
        self.stop_processes()
        link = os.path.join(self.prefix, "dosdevices", letter.lower() + ":")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(folder, link)
        self.reg_set(r"HKLM\Software\Wine\Drives", letter.lower() + ":", "cdrom")
        self._prefix.stop()
        self._prefix.start()

    def drive_types(self):
        """{"C:": 3, ...}: the drive types the prefix's programs see (5 is a CD-ROM drive)."""
        listed = self.run("wmic", "logicaldisk", "get", "DeviceID,DriveType")
        if listed.returncode != 0:
            raise AssertionError("wmic failed: " + listed.stderr)
        rows = (line.split() for line in listed.stdout.replace("\x00", "").splitlines())
        return {row[0]: int(row[1]) for row in rows if len(row) == 2 and row[1].isdigit()}

    def running(self, name):
        """The ids of this prefix's running processes of the Windows program
        `name` ("install.exe"), whoever started them: read from /proc, so a
        program that another one started counts too."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    program = f.read().split(b"\0")[0].decode(errors="replace")
            except OSError:
                continue  # ended meanwhile, or not ours to read
            if (b"WINEPREFIX=" + self.prefix.encode()) in environ and \
                    program.replace("\\", "/").rsplit("/", 1)[-1].lower() == name.lower():
                found.append(int(pid))
        return found

    def stop_processes(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.processes.clear()

    def shutdown(self):
        """Ends the prefix's programs, its UI driver, its wineserver and its own X server."""
        self.stop_processes()
        self._prefix.stop()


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

"""Quillet's start-up under Wine with the product set-up and the virtual scanner."""
import os
import shutil
import time
import unittest

import harness
from harness import BIN, wait_until
from product import CONNECTED, EXECUTE_FIRST, EXIT, QUIT, UNCONNECTED_QUERIES, settings_key, title
from quillet_product import DEVICE, PRODUCT, TITLE, install_product, installed_prefix, program

SECOND = "Second Scanner"


def timer_id(spied):
    """The thread timer whose ticks the spy saw first, or None."""
    ticks = [line for line in spied if line.startswith("WM_TIMER ")]
    return ticks[0].split()[1] if ticks else None


def wait_still(count, seconds, timeout, what):
    """Waits until count() has stayed the same for the given seconds."""
    last, since = count(), time.monotonic()

    def still():
        nonlocal last, since
        now = count()
        if now != last:
            last, since = now, time.monotonic()
        return time.monotonic() - since >= seconds
    wait_until(still, timeout=timeout, interval=0.25, what=what)


class QuilletStartupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-startup"))

    def tearDown(self):
        self.quillet("/q")
        for process in self.wine.processes:
            if process.poll() is None:
                self.wine.wait_exit(process)
        self.wine.stop_processes()
        self.wine.reg_set(DEVICE, CONNECTED, 1)
        self.wine.reg_set(DEVICE, UNCONNECTED_QUERIES, 0)

    def quillet(self, *args, product=PRODUCT):
        return self.wine.run(program(self.wine, product), *args, timeout=60)

    def start(self, *args, product=PRODUCT):
        return self.wine.start(program(self.wine, product), *args)

    def vscan(self, *args):
        result = self.wine.run(os.path.join(BIN, "vscan.exe"), *args)
        self.assertEqual(result.returncode, 0, result.stderr)

    def host_connection(self):
        """What the running instance's shared settings say of the connection."""
        result = self.wine.run(os.path.join(BIN, "vscan.exe"), "host-connection")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def spy(self, name, seconds):
        """Records what the running instance's window takes from its queue; the log's lines."""
        return self.wine.spy(TITLE, name, seconds)

    def settings_key(self, root, product=PRODUCT):
        return settings_key(product, root)

    def test_first_start_copies_the_settings_and_a_second_start_does_not(self):
        user_key = self.settings_key("HKCU")
        self.wine.reg_delete_key(user_key)
        first = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.reg_get(user_key, "Product Name"), PRODUCT)
        self.wine.reg_set(user_key, "Product Name", PRODUCT)  # the user's copy stays the user's
        self.wine.reg_set(user_key + "\\Quillet", "Browse Dialog Caption", "Mine")
        self.quillet("/q")  # quits the first without asking
        self.wine.wait_exit(first)

        second = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.reg_get(user_key + "\\Quillet", "Browse Dialog Caption"), "Mine")
        self.quillet("/q")
        self.wine.wait_exit(second)

    def test_quit_only_when_it_is_the_whole_line_and_show_on_request(self):
        first = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.assertEqual(self.wine.ui("list").count(TITLE), 1)
        self.quillet("/q /M")  # not a quit request: forwards the show request
        self.wine.ui("wait", title=TITLE, visible=True)
        self.assertIsNone(first.poll())
        self.assertEqual(self.wine.ui("list").count(TITLE), 1, "a second start never makes a second window")
        self.quillet("/Q")
        self.wine.wait_exit(first)

    def test_two_products_keep_their_own_instances(self):
        install_product(self.wine, SECOND)
        self.start()
        self.start(product=SECOND)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.wine.ui("wait", title=f"Button Configuration ({SECOND})", timeout_ms=30000)
        self.quillet("/q", product=SECOND)
        self.wine.ui("gone", title=f"Button Configuration ({SECOND})", timeout_ms=20000)
        self.wine.ui("wait", title=TITLE)

    def test_a_resource_library_beside_the_program_gives_its_texts(self):
        translated = os.path.join(os.path.dirname(program(self.wine)), "QuilletRes.dll")
        shutil.copy(os.path.join(BIN, "quillet-de", "QuilletRes.dll"), translated)
        try:
            first = self.start()
            self.wine.ui("wait", title=f"Tastenbelegung ({PRODUCT})", timeout_ms=30000)
            self.quillet("/q")  # the second start looks for the window by the same translated title
            self.wine.wait_exit(first)
        finally:
            os.remove(translated)

    def test_the_poll_connects_a_scanner_plugged_in_later(self):
        # The poll runs as a thread timer while no scanner is connected and
        # ends when its connection query finds one: its ticks stop, and the
        # shared settings that the scan library was handed hold the
        # connection. A change of the registry alone tells nobody but the poll.
        plug_ways = {"vscan plug": lambda: self.vscan("plug"),
                     "registry only": lambda: self.wine.reg_set(DEVICE, CONNECTED, 1)}
        for name, plug in plug_ways.items():
            with self.subTest(plug=name):
                self.vscan("unplug")
                instance = self.start()
                self.wine.ui("wait", title=TITLE, timeout_ms=30000)
                spy, lines = self.spy("poll", 60)
                wait_until(lambda: timer_id(lines()), timeout=15, what="the poll's ticks")
                self.assertEqual(self.host_connection(), "not connected")
                plug()
                wait_still(lambda: lines().count(f"WM_TIMER {timer_id(lines())}"), seconds=5, timeout=30,
                           what="the poll's ticks to stop")
                self.assertEqual(self.host_connection(), "connected")
                self.quillet("/q")
                self.wine.wait_exit(instance)
                self.wine.wait_exit(spy)

    def test_a_pending_button_of_a_second_start_without_scanner_or_job_file(self):
        # With the scanner connected a second start runs the button's job from
        # the job file itself (here: there is none); without it, it shows
        # message 15. Neither sends the running instance command 32775 + n.
        instance = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        spy, lines = self.spy("button", 90)
        self.vscan("unplug")
        second = self.start("/B", "2")
        self.assertEqual(self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True, timeout_ms=30000),
                         "Quillet\nThe scanner is not connected.\nConnect the scanner, switch it on and try again.")
        self.wine.ui("press", "OK", title="Quillet", cls="#32770")
        self.wine.wait_exit(second)

        self.vscan("plug")
        second = self.start("/b", "2")
        job_file = f"C:\\Program Files\\Oskarin\\{PRODUCT}\\Quillet.ini"
        self.assertEqual(self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True, timeout_ms=30000),
                         f"Quillet\nThe job file {job_file} does not exist.\n"
                         "Export the button settings to an ini file first.")
        self.wine.ui("press", "OK", title="Quillet", cls="#32770")
        self.wine.wait_exit(second)

        self.quillet("/q")
        self.wine.wait_exit(instance)
        self.wine.wait_exit(spy)
        commands = [line for line in lines() if line.startswith("WM_COMMAND")]
        self.assertEqual(commands, [f"WM_COMMAND {QUIT} 0", f"WM_COMMAND {EXIT} 0"],
                         "the spy heard the quit request and nothing else")

    def test_a_start_during_another_starts_job_does_not_become_a_second_tray_instance(self):
        # The first start runs a button's job before it opens its window; a
        # plain start meanwhile finds the instance name taken and ends.
        out = self.wine.drive_c("out", "race")
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(self.wine.drive_c("race job"), exist_ok=True)
        with open(self.wine.drive_c("race job", "race.ini"), "w", newline="\r\n") as job:
            job.write("[Summary]\n1=filing\n[1]\nSource=4\nMode=0\nDate And Time=0\nString Prefix=Race\n"
                      "[1\\Folder]\n1=C:\\out\\race\n[1\\Color]\nFormat=2\n")
        # The scanner takes 300 ms a page: the second start comes while the job scans.
        self.wine.reg_set(DEVICE, "Pages", 12)
        self.wine.reg_set(DEVICE, "Page Interval", 300)
        try:
            first = self.start("/B", "1", "C:\\race job\\race.ini")
            wait_until(lambda: os.path.isdir(out) and os.listdir(out), timeout=60, what="the job's first page")
            second = self.start()
            self.wine.wait_exit(second, timeout=60)
            self.wine.ui("wait", title=TITLE, timeout_ms=60000)
            self.assertEqual(len(os.listdir(out)), 12)
            self.assertEqual(self.wine.ui("list").count(TITLE), 1)
            self.assertIsNone(first.poll(), "the first start is the tray instance")
        finally:
            self.wine.reg_set(DEVICE, "Pages", 3)
            self.wine.reg_set(DEVICE, "Page Interval", 0)

    def test_long_registry_texts_are_read_whole_and_a_name_too_long_for_the_lock_ends_the_start(self):
        # The instance lock is named by the product name followed by "1031",
        # and a lock's name holds at most 259 characters: a name of 255 is the
        # longest that starts the tray instance. Its window is titled with the
        # whole name, and a second start, which builds the same title from its
        # own reading, finds it to quit it. A name of 259 leaves no lock to make:
        # the start ends without a window.
        product_key = self.settings_key("HKCU")
        manager = product_key + "\\Quillet"
        first = self.start()  # makes the user's copy of the settings
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        self.quillet("/q")
        self.wine.wait_exit(first)
        caption = self.wine.reg_get(manager, "Browse Dialog Caption")
        # The set-up goes on only with a caption; one of 259 characters is taken.
        self.wine.reg_set(manager, "Browse Dialog Caption", "C" * 259)
        try:
            for length, starts in ((255, True), (259, False)):
                with self.subTest(length=length):
                    name = "P" * (length - 1) + "Z"
                    self.wine.reg_set(product_key, "Product Name", name)
                    instance = self.start()
                    self.assertEqual(self.wine.wait_window_or_exit(instance, title(name), timeout=30), starts)
                    if starts:
                        self.quillet("/q")
                        self.wine.wait_exit(instance)  # found and told to quit
        finally:
            self.wine.reg_set(manager, "Browse Dialog Caption", caption)
            self.wine.reg_set(product_key, "Product Name", PRODUCT)

    def test_a_second_start_forwards_its_button_when_the_scanner_appears_after_loading(self):
        # The button is handed to the running instance only when the scanner was
        # not there as the second process loaded its libraries (so it ran no job
        # itself) but is there when it forwards: the virtual scanner answers the
        # first connection query of every initialisation with "not connected".
        instance = self.start()
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)
        spy, lines = self.spy("forward", 90)
        # A number whose command would be another menu entry (16: Quit,
        # 18: Eject Paper, -2: Exit) is no button and is not forwarded. The
        # button goes last: the job it starts must not meet the next start's
        # unconnected scanner.
        for button in ("16", "18", "-2", "2"):
            self.wine.reg_set(DEVICE, UNCONNECTED_QUERIES, 1)
            self.quillet("/B", button)  # ends on its own: a message box would hold it until the timeout
            self.wine.reg_set(DEVICE, UNCONNECTED_QUERIES, 0)

        self.quillet("/q")
        self.wine.wait_exit(instance)
        self.wine.wait_exit(spy)
        commands = [line for line in lines() if line.startswith("WM_COMMAND")]
        self.assertEqual(commands, [f"WM_COMMAND {EXECUTE_FIRST + 2} 0", f"WM_COMMAND {QUIT} 0",
                                    f"WM_COMMAND {EXIT} 0"])


if __name__ == "__main__":
    harness.main()

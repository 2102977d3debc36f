"""install.exe on damaged copies of the sample CD and at the edges of its
skinned page: missing pictures and cursor, sounds switched off, a language
without its folder, texts longer than their fields, the shared tooltip,
Browse CD and dragging the borderless page."""
import ctypes
import os
import re
import shutil
import time
import unittest

import harness
from harness import to_windows_path, wait_until
from installer_cd import SampleCd, add_mark, clear_marks, fresh_prefix, leave_menu, message_box, start_install, \
    wait_title

TITLE = "Oskarin QuickScan 1000 Setup"
MODEL = "QS1000"
SOFTWARE_TEXT = "Install the scanner driver and the imaging and OCR applications."
RECORDER_CLASS = "SampleCd.Folder"
IN_OPEN = 0x20


class FileOpens:
    """Counts the opens of one file through inotify: a sound played is a
    sound file opened, whatever the sound device does with it."""

    def __init__(self, path):
        self.libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, path.encode(), IN_OPEN) < 0:
            raise OSError(ctypes.get_errno(), f"cannot watch {path}")
        self.opens = 0

    def count(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except BlockingIOError:
                return self.opens
            at = 0
            while at + 16 <= len(data):
                mask = int.from_bytes(data[at + 4:at + 8], "little")
                length = int.from_bytes(data[at + 12:at + 16], "little")
                self.opens += bool(mask & IN_OPEN)
                at += 16 + length

    def close(self):
        os.close(self.fd)


class BadCdTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-bad-cd"))

    def setUp(self):
        clear_marks(self.wine)
        add_mark(self.wine, "QS-1000")
        self.ui = self.wine.ui
        self.cds = 0

    def tearDown(self):
        self.wine.stop_processes()

    def copy_cd(self):
        """A fresh copy of the sample CD for one case of a test."""
        self.cds += 1
        cd = SampleCd(f"{self.id().split('.')[-1]}-{self.cds}")
        cd.model_ini(models=["QS-1000"], names=["QS-1000=QS1000"])
        return cd

    def cd_file(self, cd, *parts):
        return os.path.join(cd.path, MODEL, *parts)

    def edit(self, cd, relative, change):
        """Rewrites a configuration file of the model through `change` (text to text)."""
        relative = os.path.join(MODEL, relative)
        text = cd.read(relative)
        changed = change(text)
        self.assertNotEqual(changed, text, relative)
        cd.write(relative, changed)

    def start(self, cd):
        process = start_install(self.wine, cd)
        return process, wait_title(self.wine, TITLE)

    def pointer_over(self, control, title=TITLE):
        left, top, right, bottom = map(int, self.ui("rect", title=title, id=control, visible=True).split())
        self.ui("mouse", str((right - left) // 2), str((bottom - top) // 2), title=title, id=control, visible=True)

    def pointer_over_background(self):
        self.ui("mouse", "300", "20", title=TITLE, visible=True)

    def wait_hand(self, arrow, what):
        """Waits for a cursor that is neither empty nor the arrow."""
        wait_until(lambda: self.ui("cursor").strip() not in ("none", arrow), timeout=10, what=what)

    def wait_text(self, control, expected):
        wait_until(lambda: self.ui("text", title=TITLE, id=control) == expected, timeout=10,
                   what=f"control {control} showing {expected[:40]!r}")

    def test_a_missing_background_or_language_picture_is_reported_and_the_menu_still_works(self):
        cases = (  # (file taken from the current and the default language folder, box caption, box text)
            ("BackGround.bmp", "Error", "Background.bmp not found"),
            ("Languages.bmp", "Error", "The picture of the language list (Languages.bmp) was not found on the CD."),
        )
        for name, caption, text in cases:
            with self.subTest(name):
                cd = self.copy_cd()
                os.remove(self.cd_file(cd, "English", name))
                process = start_install(self.wine, cd)
                self.assertEqual(message_box(self.wine, caption), [caption, text])
                self.ui("press", "OK", title=caption, cls="#32770", visible=True)
                wait_title(self.wine, TITLE)
                self.pointer_over(1001)
                self.wait_text(1000, SOFTWARE_TEXT)
                self.assertIsNone(process.poll())
                self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_a_missing_hand_cursor_leaves_the_systems_hand_over_buttons(self):
        cases = (("with Hand.cur", False), ("without Hand.cur", True))
        for name, remove in cases:
            with self.subTest(name):
                cd = self.copy_cd()
                if remove:
                    os.remove(self.cd_file(cd, "Hand.cur"))
                process, _ = self.start(cd)
                self.pointer_over_background()
                arrow = self.ui("cursor").strip()
                # Never an empty pointer, and not the arrow: a hand shows
                # there, once the installer has handled the pointer's move.
                self.pointer_over(1001)
                self.wait_text(1000, SOFTWARE_TEXT)
                self.wait_hand(arrow, "a hand over button 1001")
                self.pointer_over(1006)
                self.wait_hand(arrow, "a hand over button 1006")
                self.assertIsNone(process.poll())
                self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_sounds_play_only_when_sound_is_1(self):
        # The first case shows that a played sound is seen; the others that none is.
        cases = (("1", True), ("0", False), ("2", False), ("on", False), (None, False))
        for value, plays in cases:
            with self.subTest(sound=value):
                cd = self.copy_cd()
                if value != "1":
                    line = "" if value is None else f"Sound={value}"
                    self.edit(cd, "AP.INI", lambda text: re.sub(r"(?m)^Sound=1$", line, text))
                opens = FileOpens(self.cd_file(cd, "Over.wav"))
                try:
                    process, _ = self.start(cd)
                    self.pointer_over_background()
                    self.pointer_over(1003)
                    self.wait_text(1000, "Look at the contents of this CD.")
                    if plays:
                        wait_until(lambda: opens.count() > 0, timeout=10, what="the mouse-over sound played")
                    else:
                        # The sound would start with the description: give its thread time.
                        time.sleep(2)
                        self.assertEqual(opens.count(), 0)
                finally:
                    opens.close()
                self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_a_language_without_its_folder_falls_back_to_the_default_language(self):
        cd = self.copy_cd()
        self.edit(cd, "AP.INI", lambda text: text.replace("1036=French,12", "1036=French,12\n1040=Italian,13"))
        self.edit(cd, os.path.join("English", "Language.ini"),
                  lambda text: re.sub(r"(?mi)^(\[Language\]\r?\n)", r"\g<1>1040=Italiano\n", text))
        self.assertFalse(os.path.exists(self.cd_file(cd, "Italian")))
        process, first = self.start(cd)
        self.ui("select", "Italiano", title=TITLE, id=1008)
        # A new menu, in the default language, with the default language chosen.
        wait_until(lambda: self.ui("wait", title=TITLE, visible=True).strip() != first.strip(), timeout=30,
                   what="the menu built again")
        self.assertEqual(self.ui("text", title=TITLE, id=1008), "English")
        self.assertEqual(self.ui("text", title=TITLE, id=1001), "Install Software")
        self.pointer_over(1001)
        self.wait_text(1000, SOFTWARE_TEXT)
        self.assertIsNone(process.poll())
        self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_texts_longer_than_their_fields_are_cut_to_them(self):
        cd = self.copy_cd()
        caption, intro, description = "B" * 300, "I" * 600, "D" * 700

        def longer(text):
            text = re.sub(r"(?mi)^SOFTWARE=.*$", "SOFTWARE=$1," + caption, text)
            text = re.sub(r"(?mi)^STATICTEXT=.*$", "STATICTEXT=" + intro, text)
            return re.sub(r"(?mi)^SOFTWARE TEXT=.*$", "SOFTWARE TEXT=" + description, text)

        self.edit(cd, os.path.join("English", "Language.ini"), longer)
        process, _ = self.start(cd)
        # A button's caption holds 259 characters, a label's text 519.
        self.assertEqual(self.ui("text", title=TITLE, id=1001), caption[:259])
        self.assertEqual(self.ui("text", title=TITLE, id=1055), intro[:519])
        self.pointer_over(1001)
        self.wait_text(1000, description[:519])
        self.wine.screenshot(TITLE, "installer-long-texts")
        self.assertIsNone(process.poll())
        self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_one_tooltip_window_serves_the_language_picture_and_exit(self):
        cd = self.copy_cd()
        tips = cd.read(os.path.join(MODEL, "English", "Language.ini"))
        language_tip = re.search(r"(?mi)^LANGUAGE ICON=(?:\$\d+,)?(.*)$", tips).group(1).strip()
        exit_tip = re.search(r"(?mi)^EXIT=(?:\$\d+,)?([^,]*)", tips).group(1).strip()

        def tooltip_windows():
            return sum(line.split("\t")[1].lower() == "tooltips_class32"
                       for line in self.ui("list").split("\n") if line.count("\t") >= 3)

        others = tooltip_windows()
        process, _ = self.start(cd)

        def shown_tip():
            return self.ui("text", cls="tooltips_class32", visible=True, timeout_ms=500)

        for control, tip in ((1061, language_tip), (1005, exit_tip)):
            self.pointer_over_background()
            self.pointer_over(control)
            wait_until(lambda: self._try(shown_tip) == tip, timeout=15,
                       what=f"the tooltip {tip!r} over control {control}")
        self.assertEqual(tooltip_windows(), others + 1)
        self.assertIsNone(process.poll())
        self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    @staticmethod
    def _try(read):
        """What `read` gives, or None while the window it reads is not there."""
        try:
            return read()
        except AssertionError:
            return None

    def test_browse_cd_opens_the_cds_folder_in_the_shells_viewer(self):
        cd = self.copy_cd()
        # A recording viewer for folders: the CD's stand-in set-up under another name logs what it opens.
        folder = os.path.join(cd.path, "Recorder")
        os.makedirs(folder)
        shutil.copyfile(os.path.join(cd.path, "Reader", "Setup.exe"), os.path.join(folder, "Setup.exe"))
        command = f'"{to_windows_path(os.path.join(folder, "Setup.exe"))}" "%1"'
        for kind in ("Folder", "Directory"):
            self.wine.reg_set(f"HKCR\\{kind}\\shell\\open\\command", "", command)
        log = os.path.join(folder, "setup.log")
        process, _ = self.start(cd)
        self.ui("click", title=TITLE, id=1003)
        wait_until(lambda: os.path.exists(log), timeout=20, what="the folder viewer started")
        with open(log, encoding="cp1252") as f:
            opened = [line.strip() for line in f if line.strip()]
        self.assertEqual(len(opened), 1, opened)
        self.assertTrue(opened[0].rstrip('"').rstrip("\\").lower().endswith(to_windows_path(cd.path).lower()),
                        opened)
        # The page stays as it is.
        self.assertTrue(self.ui("wait", title=TITLE, visible=True))
        self.assertEqual(leave_menu(self.wine, TITLE, process), 0)

    def test_dragging_the_page_by_its_background_moves_it(self):
        cd = self.copy_cd()
        process, _ = self.start(cd)
        before = list(map(int, self.ui("rect", title=TITLE, visible=True).split()))
        self.pointer_over_background()
        self.ui("mousedown")
        # 100 right and 50 down of where the button went down (given from the window's first place).
        self.ui("mouse", "400", "70", title=TITLE, visible=True)
        self.ui("mouseup")
        after = list(map(int, self.ui("rect", title=TITLE, visible=True).split()))
        self.assertEqual([a - b for a, b in zip(after, before)], [100, 50, 100, 50])
        self.assertIsNone(process.poll())
        self.assertEqual(leave_menu(self.wine, TITLE, process), 0)


if __name__ == "__main__":
    harness.main()

"""The skinned main menu and documents page of install.exe as a user meets
them on the sample CD: faces under the pointer and when pressed, compared
with the CD's own face bitmaps; descriptions that follow the pointer; the web
link; the document reader's installer; the documents opened by a recording
viewer; Back; Exit with its confirmation; the language change."""
import os
import shutil
import struct
import time
import unittest

import harness
from harness import ARTIFACTS, Wine, to_windows_path, wait_until
from installer_cd import SampleCd, add_mark, clear_marks, fresh_prefix, leave_menu, start_install, wait_title, \
    has_key

TITLE = "Oskarin QuickScan 1000 Setup"
GERMAN = "Oskarin QuickScan 1000 Installation"
NAMES = ["QS-1000=QS1000"]
VIEWER_CLASS = "SampleCd.Document"
READER_MARK = "HKLM\\Software\\Oskarin Corp\\Reader"


def read_bmp(path):
    """(width, height, rows of (r, g, b) from the top) of an uncompressed 24- or 32-bit BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        stored = abs(height) - 1 - y if height > 0 else y
        at = offset + stored * stride
        rows.append([(data[at + x * step + 2], data[at + x * step + 1], data[at + x * step]) for x in range(width)])
    return width, abs(height), rows


def strip_colours(picture, columns, width_of_target):
    """The average colour of each row over `columns` (given for a picture
    `width_of_target` wide), from a picture scaled to that width."""
    width, height, rows = picture
    averages = []
    for row in rows:
        picked = [row[min(width - 1, c * width // width_of_target)] for c in columns]
        averages.append(tuple(sum(p[i] for p in picked) / len(picked) for i in range(3)))
    return averages


def distance(a, b):
    """The largest difference of one channel between two strips, rows matched
    by scale; the frame rows at the top and bottom are left out, since a
    stretch by a row moves them."""
    worst = 0
    for y in range(2, len(a) - 2):
        other = b[round(y * (len(b) - 1) / (len(a) - 1))]
        worst = max(worst, max(abs(a[y][i] - other[i]) for i in range(3)))
    return worst


class InstallerMenuTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-menu"))

    def setUp(self):
        clear_marks(self.wine)
        self.wine.reg_delete_key(READER_MARK)
        self.cd = SampleCd(self.id().split(".")[-1])
        self.cd.model_ini(models=["QS-1000"], names=NAMES)
        add_mark(self.wine, "QS-1000")
        self.viewer_log = self.install_viewer()
        self.process = start_install(self.wine, self.cd)
        wait_title(self.wine, TITLE)
        self.ui = self.wine.ui
        # The pointer stays where the last test left it: onto the page's own background.
        self.pointer_over_background()

    def tearDown(self):
        self.wine.stop_processes()

    def install_viewer(self):
        """A recording viewer for PDF files and web addresses: the CD's stand-in
        set-up under another folder writes what it was asked to open into its log."""
        folder = os.path.join(self.cd.path, "Viewer")
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(os.path.join(self.cd.path, "Reader", "Setup.exe"), os.path.join(folder, "Setup.exe"))
        command = f'"{to_windows_path(os.path.join(folder, "Setup.exe"))}" "%1"'
        self.wine.reg_set("HKCR\\.pdf", "", VIEWER_CLASS)
        self.wine.reg_set(f"HKCR\\{VIEWER_CLASS}\\shell\\open\\command", "", command)
        self.wine.reg_set("HKCR\\http\\shell\\open\\command", "", command)
        return os.path.join(folder, "setup.log")

    def viewed(self):
        if not os.path.exists(self.viewer_log):
            return []
        with open(self.viewer_log, encoding="cp1252") as f:
            return [line.strip() for line in f if line.strip()]

    def face(self, name, language="English"):
        return read_bmp(os.path.join(self.cd.path, "QS1000", language, name))

    def control_picture(self, control, name, title=TITLE, has=None):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".bmp")
        self.ui("screenshot", to_windows_path(path), title=title, id=control, has=has, visible=True)
        return read_bmp(path)

    def assert_face(self, control, faces, expected, name, title=TITLE, has=None):
        """The control's left part (clear of the centred caption) shows the
        expected face of the three, and is told apart from the other two."""
        columns = range(3, 14)
        # The leave of a button comes from the system's tracking a moment
        # after the pointer went: the face may take that long to change.
        for _ in range(20):
            shot = self.control_picture(control, name, title, has)
            seen = strip_colours(shot, columns, shot[0])
            distances = {face: distance(seen, strip_colours(self.face(face), columns, shot[0])) for face in faces}
            if min(distances, key=distances.get) == expected and distances[expected] <= 16:
                break
            time.sleep(0.25)
        best = min(distances, key=distances.get)
        self.assertEqual(best, expected, distances)
        self.assertLessEqual(distances[expected], 16, distances)

    def pointer_over(self, control, title=TITLE, has=None):
        left, top, right, bottom = map(int, self.ui("rect", title=title, id=control, has=has, visible=True).split())
        self.ui("mouse", str((right - left) // 2), str((bottom - top) // 2), title=title, id=control, has=has,
                visible=True)

    def pointer_over_background(self, title=TITLE, has=None):
        self.ui("mouse", "300", "20", title=title, has=has, visible=True)

    def wait_text(self, control, expected, title=TITLE, has=None):
        wait_until(lambda: self.ui("text", title=title, id=control, has=has) == expected, timeout=10,
                   what=f"control {control} showing {expected!r}")

    def test_the_menu_at_rest(self):
        texts = {1001: "Install Software", 1002: "Install Document Reader", 1003: "Browse CD",
                 1004: "View Documents", 1000: "", 1005: "", 1006: "http://www.oskarin.example/",
                 1054: "Language:", 1049: ""}
        for control, text in texts.items():
            self.assertEqual(self.ui("text", title=TITLE, id=control), text, control)
        # Model names put into the introduction; "\n" made a line break.
        self.assertEqual(self.ui("text", title=TITLE, id=1055),
                         "Welcome to the QuickScan 1000 CD.\nInstall the scanner software, the document reader "
                         "and the manuals from here.")
        self.assertEqual(self.ui("text", title=TITLE, id=1008), "English")
        self.wine.screenshot(TITLE, "installer-menu-at-rest")
        faces = ("installSW_0.bmp", "installSW_1.bmp", "installSW_2.bmp")
        self.assert_face(1001, faces, "installSW_0.bmp", "installer-software-normal")

    def test_faces_and_descriptions_follow_the_pointer(self):
        faces = ("installSW_0.bmp", "installSW_1.bmp", "installSW_2.bmp")
        self.pointer_over(1001)
        self.wait_text(1000, "Install the scanner driver and the imaging and OCR applications.")
        self.assert_face(1001, faces, "installSW_2.bmp", "installer-software-hover")
        self.wine.screenshot(TITLE, "installer-menu-hover")
        # Onto another button: its description replaces the first.
        self.pointer_over(1003)
        self.wait_text(1000, "Look at the contents of this CD.")
        self.assert_face(1001, faces, "installSW_0.bmp", "installer-software-left")
        self.pointer_over(1001)
        self.wait_text(1000, "Install the scanner driver and the imaging and OCR applications.")
        self.ui("mousedown")
        self.assert_face(1001, faces, "installSW_1.bmp", "installer-software-pressed")
        # Released over the button: a click, which opens the installation-type
        # page in place of the menu; its Back shows the menu again.
        self.ui("mouseup")
        self.ui("wait", title=TITLE, has=1009, visible=True)
        self.ui("click", title=TITLE, has=1009, id=1007)
        self.ui("wait", title=TITLE, has=1055, visible=True)
        self.assertIsNone(self.process.poll())
        self.pointer_over_background()
        self.wait_text(1000, "")
        self.assert_face(1001, faces, "installSW_0.bmp", "installer-software-after")
        # The reader's button shows its own description and the reader's state.
        self.pointer_over(1002)
        self.wait_text(1000, "Install the document reader to open the PDF manuals.")
        self.pointer_over_background()
        self.wait_text(1000, "")

    def test_the_web_link_opens_its_address(self):
        self.pointer_over(1006)
        self.ui("mousedown")
        self.ui("mouseup")
        wait_until(lambda: any("http://www.oskarin.example/" in line for line in self.viewed()), timeout=20,
                   what="the viewer asked to open the web address")

    def test_the_reader_installer_runs_and_its_state_is_shown(self):
        self.assertFalse(has_key(self.wine, READER_MARK))
        self.ui("click", title=TITLE, id=1002)
        reader_log = os.path.join(self.cd.path, "Reader", "setup.log")
        wait_until(lambda: os.path.exists(reader_log), timeout=30, what="the reader's set-up started")
        wait_until(lambda: self.ui("text", title=TITLE, id=1049) == "The document reader is already installed.",
                   timeout=30, what="the reader's state after its set-up")
        self.assertTrue(has_key(self.wine, READER_MARK))
        with open(reader_log, encoding="cp1252") as f:
            self.assertIn('/mark "HKEY_LOCAL_MACHINE\\Software\\Oskarin Corp\\Reader" /delay 500', f.read())
        wait_title(self.wine, TITLE)
        self.assertEqual(leave_menu(self.wine, TITLE, self.process), 0)

    def test_exit_asks_first(self):
        self.ui("command", title=TITLE, id=1005)
        box = self.ui("msgbox", title=TITLE, cls="#32770", visible=True, timeout_ms=30000).split("\n")
        self.assertEqual(box, [TITLE, "Do you really want to leave the installation?"])
        self.ui("press", "Cancel", title=TITLE, cls="#32770", visible=True)
        wait_title(self.wine, TITLE)
        self.assertIsNone(self.process.poll())
        self.assertEqual(leave_menu(self.wine, TITLE, self.process), 0)

    def test_the_documents_page_opens_the_documents(self):
        self.ui("click", title=TITLE, id=1004)
        page = self.ui("wait", title=TITLE, has=1031, visible=True)
        self.ui("gone", title=TITLE, has=1055, visible=True)
        self.assertEqual(self.ui("text", title=TITLE, has=1031, id=1031), "Manuals and answers to frequent questions.")
        self.assertEqual(self.ui("text", title=TITLE, has=1031, id=1001), "User Manual")
        self.assertEqual(self.ui("text", title=TITLE, has=1031, id=1002), "FAQ")
        # The description follows the pointer here too, with the model name put in.
        self.pointer_over(1001, has=1031)
        self.wait_text(1032, "The user manual of the QuickScan 1000.", has=1031)
        self.wine.screenshot(TITLE, "installer-documents", has=1031)
        self.pointer_over_background(has=1031)
        self.wait_text(1032, "", has=1031)
        # One FAQ: it opens at once.
        self.ui("click", title=TITLE, has=1031, id=1002)
        english = to_windows_path(os.path.join(self.cd.path, "QS1000", "English"))
        wait_until(lambda: any(line.endswith(english + '\\FAQ.pdf"') for line in self.viewed()), timeout=20,
                   what=f"the viewer asked to open the FAQ: {self.viewed()}")
        # Two manuals: a menu of both below the button; the second is chosen.
        self.ui("click", title=TITLE, has=1031, id=1001)
        self.ui("wait", cls="#32768", visible=True)
        self.ui("keys", "0x28", "0x28", "0x0D")
        wait_until(lambda: any(line.endswith(english + '\\QuickStart.pdf"') for line in self.viewed()), timeout=20,
                   what=f"the viewer asked to open the quick start guide: {self.viewed()}")
        self.assertEqual(len(self.viewed()), 2)
        # Back shows the menu; Documents there shows the same page again.
        self.ui("click", title=TITLE, has=1031, id=1004)
        self.ui("wait", title=TITLE, has=1055, visible=True)
        self.ui("gone", title=TITLE, has=1031, visible=True)
        self.ui("click", title=TITLE, has=1055, id=1004)
        self.assertEqual(self.ui("wait", title=TITLE, has=1031, visible=True), page)
        # Exit on the documents page asks through the main menu.
        self.ui("click", title=TITLE, has=1031, id=1005)
        self.ui("press", "OK", title=TITLE, cls="#32770", visible=True, timeout_ms=30000)
        self.assertEqual(self.wine.wait_exit(self.process, timeout=60), 0)

    def test_the_language_change_rebuilds_the_menu(self):
        self.ui("click", title=TITLE, id=1004)
        self.ui("wait", title=TITLE, has=1031, visible=True)
        self.ui("click", title=TITLE, has=1031, id=1004)
        self.ui("wait", title=TITLE, has=1055, visible=True)
        self.ui("select", "German", title=TITLE, id=1008)
        wait_title(self.wine, GERMAN)
        self.assertEqual(self.ui("text", title=GERMAN, id=1001), "Software installieren")
        self.assertEqual(self.ui("text", title=GERMAN, id=1008), "Deutsch")
        self.assertEqual(self.ui("text", title=GERMAN, id=1000), "")
        # The documents page of the English menu is gone with it.
        self.assertEqual([line for line in self.ui("list").split("\n") if line.endswith("\t" + TITLE)], [])
        self.pointer_over(1001, title=GERMAN)
        self.wait_text(1000, self.german_software_text(), title=GERMAN)
        faces = ("installSW_0.bmp", "installSW_1.bmp", "installSW_2.bmp")
        self.assert_face(1001, faces, "installSW_2.bmp", "installer-german-hover", title=GERMAN)
        self.pointer_over_background(title=GERMAN)
        self.wine.screenshot(GERMAN, "installer-menu-german")
        self.assertEqual(leave_menu(self.wine, GERMAN, self.process), 0)

    def german_software_text(self):
        text = self.cd.read(os.path.join("QS1000", "German", "Language.ini"))
        line = next(l for l in text.splitlines() if l.lower().startswith("software text="))
        return line.split(",", 1)[1]


if __name__ == "__main__":
    harness.main()

"""The installer's software pages on a sample CD, as the end-to-end tests and
their cases reach them: the CD's configuration edited, the pages opened from
the main menu, the check pictures of the entries read from the screen."""
import os
import shutil

from harness import ARTIFACTS, to_windows_path, wait_until
from installer_cd import CD, add_mark, start_install, wait_title
from product import COMPANY as OSKARIN
from test_installer_menu import read_bmp

TITLE = "Oskarin QuickScan 1000 Setup"
NAMES = ["QS-1000=QS1000"]
# A message box's text (the pages are dialogs of only texts and buttons too).
BOX_TEXT = 0xFFFF
# Each page by a control only it has.
MENU, TYPE_PAGE, INSTALL_PAGE, COMPLETE = 1055, 1009, 1026, 1056
DRIVER, FILER, OCR, CARDS = 0x2000, 0x2001, 0x2002, 0x2003
APPS = OSKARIN + "\\Applications"
DRIVER_MARK = OSKARIN + "\\Drivers\\QS-1000"
BEHAVIOUR = OSKARIN + "\\Sample CD\\Setup"
LANGUAGE_INI = os.path.join("QS1000", "English", "Language.ini")
AP_INI = os.path.join("QS1000", "AP.INI")
CHECKS = ("StandardInstall.bmp", "CustomGarayedout.bmp", "CustomFALSE.bmp", "CustomTRUE.bmp", "MustInstall.bmp")


def edit_ini(cd, relative, section, key, value):
    """Sets (value None: removes) one key of a section of a CD's ini file, in place."""
    lines = cd.read(relative).split("\n")
    out, current, done = [], None, False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("["):
            if current == section.upper() and not done and value is not None:
                out.append(f"{key}={value}")
                done = True
            current = stripped.strip("[]").upper()
        elif current == section.upper() and "=" in stripped and \
                stripped.split("=", 1)[0].strip().upper() == key.upper():
            if value is not None and not done:
                out.append(f"{key}={value}")
            done = True
            continue
        out.append(line)
    if current == section.upper() and not done and value is not None:
        out.append(f"{key}={value}")
    cd.write(relative, "\n".join(out))


def stand_ins_only(cd):
    """The Standard and Custom pages with the CD's stand-in set-ups alone: the
    suite's own entry (the product set-up, which installs and starts the
    programs) is the journey's business, not the pages'."""
    for section, option in (("Standard", "FILER,OCR"), ("Custom", "FILER,OCR,CARDS")):
        edit_ini(cd, LANGUAGE_INI, section, "Option", option)


def insert_disc2(cd):
    """The second disc "inserted": its content where the installer looks for it."""
    disc2 = CD + "-disc2"
    for name in os.listdir(disc2):
        shutil.copytree(os.path.join(disc2, name), os.path.join(cd.path, name), dirs_exist_ok=True)


def log_lines(cd, folder):
    path = os.path.join(cd.path, folder, "setup.log")
    if not os.path.exists(path):
        return []
    with open(path, encoding="cp1252") as f:
        return f.read().splitlines()


class Installer:
    """install.exe running from a CD with the QuickScan 1000 detected."""

    def __init__(self, wine, cd):
        self.wine, self.cd = wine, cd
        add_mark(wine, "QS-1000")
        self.process = start_install(wine, cd)
        wait_title(wine, TITLE)
        self.ui("wait", title=TITLE, has=MENU, visible=True, timeout_ms=30000)

    def ui(self, *args, **kwargs):
        return self.wine.ui(*args, **kwargs)

    def page_ui(self, command, *args, page=INSTALL_PAGE, **kwargs):
        return self.wine.ui(command, *args, title=TITLE, has=page, **kwargs)

    def open_software(self):
        """Software on the main menu; the page it opened (its id)."""
        self.ui("click", title=TITLE, has=MENU, id=1001)
        for _ in range(300):
            for page in (TYPE_PAGE, INSTALL_PAGE):
                try:
                    self.ui("wait", title=TITLE, has=page, visible=True, timeout_ms=100)
                    return page
                except AssertionError:
                    pass
        raise AssertionError("no software page opened")

    def open_type(self, button):
        """The installation page of a type, from the installation-type page (1005, 1006, 1013)."""
        self.assertEqual_page(self.open_software(), TYPE_PAGE)
        self.page_ui("click", page=TYPE_PAGE, id=button)
        self.ui("wait", title=TITLE, has=INSTALL_PAGE, visible=True, timeout_ms=30000)

    @staticmethod
    def assertEqual_page(seen, expected):
        if seen != expected:
            raise AssertionError(f"page {seen} opened, not {expected}")

    def text(self, control, page=INSTALL_PAGE):
        return self.page_ui("text", page=page, id=control)

    def has_control(self, control, page=INSTALL_PAGE):
        return any(line.split("\t")[0] == str(control) for line in self.page_ui("controls", page=page).split("\n"))

    def pointer_over(self, control, page=INSTALL_PAGE):
        """The pointer onto the control, coming from the page's background,
        so that it enters the control even when a click left it there."""
        self.pointer_over_background(page)
        left, top, right, bottom = map(int, self.page_ui("rect", page=page, id=control, visible=True).split())
        self.page_ui("mouse", str(min(30, (right - left) // 2)), str((bottom - top) // 2), page=page, id=control,
                     visible=True)

    def pointer_over_background(self, page=INSTALL_PAGE):
        self.page_ui("mouse", "300", "20", page=page, visible=True)

    def check_picture(self, control, name):
        """Which of the check pictures the entry shows at its left."""
        folder = os.path.join(self.cd.path, "QS1000", "English")
        os.makedirs(ARTIFACTS, exist_ok=True)
        bmp = os.path.join(ARTIFACTS, name + ".bmp")
        self.page_ui("screenshot", to_windows_path(bmp), id=control, visible=True)
        _, _, rows = read_bmp(bmp)
        scores = {}
        for picture in CHECKS:
            _, height, expected = read_bmp(os.path.join(folder, picture))
            scores[picture] = sum(abs(a - b) for y in range(min(height, len(rows)))
                                  for p, q in zip(rows[y][:16], expected[y][:16]) for a, b in zip(p, q))
        return min(scores, key=scores.get)

    def wait_picture(self, control, picture, name, timeout=10):
        """Waits until the entry shows the picture (a page just restored repaints a moment later)."""
        seen = []
        wait_until(lambda: seen.append(self.check_picture(control, name)) or seen[-1] == picture, timeout=timeout,
                   what=f"control {control} showing {picture} (seen {seen[-1:]})")

    def box(self, timeout_ms=30000, title=None):
        """The next message box: (caption, text)."""
        lines = self.ui("msgbox", title=title, cls="#32770", has=BOX_TEXT, visible=True,
                        timeout_ms=timeout_ms).split("\n")
        return lines[0], "\n".join(lines[1:])

    def press(self, button, title=None):
        self.ui("press", button, title=title, cls="#32770", visible=True, timeout_ms=30000)

    def install(self):
        self.page_ui("command", id=1018)

    def minimised(self):
        """Whether the installation page is minimised: no longer its own size."""
        left, top, right, bottom = map(int, self.page_ui("rect").split())
        return left <= -30000 or right - left < 400

    def wait_page_back(self, timeout=60):
        """The installation page shown again (not minimised) after a run."""
        wait_until(lambda: not self.minimised(), timeout=timeout, what="the installation page restored")


def wait_mark(wine, key, timeout=60):
    wait_until(lambda: wine.reg_has_key(key), timeout=timeout, what=f"the mark {key}")


__all__ = ["TITLE", "NAMES", "MENU", "TYPE_PAGE", "INSTALL_PAGE", "COMPLETE", "DRIVER", "FILER", "OCR", "CARDS",
           "APPS", "DRIVER_MARK", "BEHAVIOUR", "LANGUAGE_INI", "AP_INI", "edit_ini", "stand_ins_only", "insert_disc2",
           "log_lines", "Installer", "wait_mark", "to_windows_path"]

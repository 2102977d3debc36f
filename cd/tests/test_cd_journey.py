"""The whole journey of a user from the CD, on the CD image the build made:
its content, extracted from the image, is the prefix's CD-ROM drive D:. A
fresh prefix with nothing installed; install.exe from D:, the main menu,
Install Software, Standard, Install, the completion dialog (restart later);
the button manager in the notification area; the scanner's button 1 pressed;
the button's files; the monitor counting the pages; the product uninstalled
through its set-up, which leaves nothing of it behind. Under the Windows 7
personality in English, the installer's own language there, and under the
Windows 10 one in German, chosen on the main menu: the programs come in the
language chosen. A screenshot of each step."""
import os
import shutil
import stat
import subprocess
import unittest

import harness
from harness import BIN, test_folder, wait_until
from installer_cd import add_mark, fresh_prefix, wait_title
from language_texts import LANGUAGES, check_language_files, read_tray_menu
from product import COMPANY, DEVICE, PRODUCT, program_folder, settings_key

IMAGE = os.path.join(os.path.dirname(BIN), "sample-cd.iso")
TITLE = "Oskarin QuickScan 1000 Setup"
MENU, TYPE_PAGE, INSTALL_PAGE, COMPLETE = 1055, 1009, 1026, 1056
UTILITIES_ITEM = 0x2003  # after Oskarin Filer and Oskarin OCR on the Standard page
MONITOR = "Tallyvane"
SETUP_ON_CD = r"D:\Utilities\ProductSetup.exe"
UNINSTALL_ENTRY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\" + PRODUCT
RUN_KEYS = (r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run",
            r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run")
# The installer's texts the journey reads, per language identifier; "choice"
# is the language's entry in the English main menu's list (None: the
# installer starts in it).
INSTALLER_TEXTS = {
    "0409": dict(choice=None, title=TITLE, utilities="Oskarin Scanner Utilities",
                 destination=r"Destination: C:\Program Files\Oskarin"),
    "0407": dict(choice="German", title="Oskarin QuickScan 1000 Installation", utilities="Oskarin Scanner-Programme",
                 destination=r"Ziel: C:\Program Files\Oskarin"),
}


def extract_image(folder):
    """The image's own content in a folder, as a CD-ROM drive reads it: the
    Joliet names, read-only as the disc is."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.dirname(folder), exist_ok=True)
    done = subprocess.run(["xorriso", "-no_rc", "-osirrox", "on", "-read_fs", "norock", "-indev", IMAGE,
                           "-extract", "/", folder], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"xorriso could not extract {IMAGE}: {done.stderr}")
    for root, dirs, files in os.walk(folder):
        for name in files:
            os.chmod(os.path.join(root, name), 0o444)
        os.chmod(root, 0o555)
    return folder


def remove_extracted(folder):
    for root, dirs, files in os.walk(folder):
        os.chmod(root, stat.S_IRWXU)
    shutil.rmtree(folder, ignore_errors=True)


def registry_dump(wine, key):
    """Every key and value below a key as `reg query /s` prints them; empty when it is missing."""
    done = wine.run("reg", "query", key, "/s")
    return done.stdout if done.returncode == 0 else ""


def shown_within(read, expected, timeout=10):
    """What `read` answers once it is `expected`, or last when the time is up."""
    shown = [None]

    def arrived():
        shown[0] = read()
        return shown[0] == expected

    try:
        wait_until(arrived, timeout=timeout, what=repr(expected))
    except AssertionError:
        pass
    return shown[0]


class Journey:
    """The steps, each with its screenshot, in one prefix of one Windows version."""

    def __init__(self, test, version, language):
        self.test, self.version, self.language = test, version, language
        self.wine = test.wine
        self.shots = []
        self.installer = INSTALLER_TEXTS[language]
        self.title = self.installer["title"]
        self.programs = LANGUAGES[language]
        self.manager_title = self.programs["title"] % PRODUCT

    def shot(self, step, title, **where):
        self.shots.append(self.wine.screenshot(title, f"journey-{self.version}-{len(self.shots) + 1:02d}-{step}",
                                               **where))

    def screen(self, step):
        """The whole screen, for what lies in no window of its own (the notification area)."""
        self.shot(step, None, cls="Shell_TrayWnd")

    def page(self, control):
        self.wine.ui("wait", title=self.title, has=control, visible=True, timeout_ms=60000)
        self.wine.ui("mouse", "300", "20", title=self.title, has=control, visible=True)

    def run(self):
        t, wine = self.test, self.wine
        # Nothing of the product in the fresh prefix; the scanner plugged in:
        # plug and play installed its driver package, which marks the model.
        t.assertFalse(os.path.exists(program_folder(wine)))
        t.assertIsNone(wine.reg_list(UNINSTALL_ENTRY))
        add_mark(wine, "QS-1000")
        installer = wine.start(r"D:\install.exe")
        wait_title(wine, TITLE)
        if self.installer["choice"]:
            # The main menu's language list: the menu is built again in the language chosen.
            wine.ui("wait", title=TITLE, has=MENU, visible=True, timeout_ms=60000)
            wine.ui("select", self.installer["choice"], title=TITLE, id=1008)
            wait_title(wine, self.title)
        self.page(MENU)
        self.shot("main-menu", self.title, has=MENU)
        wine.ui("click", title=self.title, has=MENU, id=1001)  # Install Software
        self.page(TYPE_PAGE)
        self.shot("installation-type", self.title, has=TYPE_PAGE)
        wine.ui("click", title=self.title, has=TYPE_PAGE, id=1005)  # Standard
        self.page(INSTALL_PAGE)
        t.assertEqual(wine.ui("text", title=self.title, has=INSTALL_PAGE, id=UTILITIES_ITEM),
                      self.installer["utilities"])
        t.assertEqual(wine.ui("text", title=self.title, has=INSTALL_PAGE, id=1051), self.installer["destination"])
        self.shot("standard-page", self.title, has=INSTALL_PAGE)
        wine.ui("command", title=self.title, has=INSTALL_PAGE, id=1018)  # Install
        wine.ui("wait", title=self.title, has=COMPLETE, visible=True, timeout_ms=180000)
        self.shot("completion", self.title, has=COMPLETE)
        wine.ui("click", title=self.title, has=COMPLETE, id=1057)  # restart later
        wine.ui("click", title=self.title, has=COMPLETE, id=1062)
        wine.ui("gone", title=self.title, has=COMPLETE, visible=True)
        self.check_installed()

        # The button manager the set-up started, in the notification area,
        # in the language chosen; the set-up's console went with the set-up.
        wine.ui("wait", title=self.manager_title, timeout_ms=60000)
        wine.ui("gone", title=SETUP_ON_CD, visible=True, timeout_ms=30000)
        tooltip = self.programs["tooltip"]
        wait_until(lambda: tooltip in wine.ui("trayicons"), timeout=60, what=f"the button manager's icon, {tooltip}")
        t.assertEqual(read_tray_menu(wine, self.manager_title), self.programs["menu"])
        self.screen("notification-area")

        # The scanner's button 1: "Scan to File" into the user's documents.
        folder = wine.reg_get(settings_key(PRODUCT, root="HKCU") + r"\Quillet\filing\1\Folder", "1")
        t.assertIsNotNone(folder, "the button manager's first start copies the settings to the user")
        unix_folder = wine.run("winepath", "-u", folder).stdout.strip()
        vscan = wine.run(program_folder(wine, PRODUCT, "vscan.exe"), "press", "1")
        t.assertEqual(vscan.returncode, 0, vscan.stdout + vscan.stderr)
        def saved_pages():
            # A page being written still has its temporary name.
            names = sorted(os.listdir(unix_folder)) if os.path.isdir(unix_folder) else []
            return names if len(names) == 3 and all(n.lower().endswith(".jpg") for n in names) else None

        files = wait_until(saved_pages, timeout=120, what=f"three JPEG pages in {unix_folder}")
        for name in files:
            identify = subprocess.run(["identify", "-format", "%m %w %h\n", os.path.join(unix_folder, name)],
                                      capture_output=True, text=True)
            t.assertEqual(identify.returncode, 0, identify.stderr)
            t.assertEqual(identify.stdout.split()[0], "JPEG", name)
        wine.ui("wait", title=self.manager_title, timeout_ms=30000)
        self.screen("after-button-1")

        # The monitor counts the pages the job scanned from the document feeder.
        monitor = wine.start(program_folder(wine, PRODUCT, "Tallyvane.exe"))
        wine.ui("wait", title=MONITOR, has=1001, visible=True, timeout_ms=30000)
        tabs = wine.ui("tabs", title=MONITOR, has=1001, id=1001).split("\n")
        _, feeder = self.programs["tabs"]  # the flatbed's and the document feeder's
        t.assertIn(feeder, tabs)
        wine.ui("tab", str(tabs.index(feeder)), title=MONITOR, has=1001, id=1001)
        t.assertEqual(shown_within(lambda: wine.ui("text", title=MONITOR, has=1001, id=1002), "3"), "3",
                      "the pages counted on the document feeder's page")
        self.shot("monitor", MONITOR, has=1001)

        # Uninstalled through the product set-up on the CD, with the button
        # manager and the monitor still running.
        uninstall = wine.run(SETUP_ON_CD, "uninstall", "/product", PRODUCT, timeout=180)
        t.assertEqual(uninstall.returncode, 0, uninstall.stdout + uninstall.stderr)
        wine.wait_exit(monitor, timeout=30)
        wine.ui("gone", title=self.manager_title, timeout_ms=30000)
        self.screen("uninstalled")
        self.check_nothing_left()
        # The installer still runs; leaving it ends it.
        t.assertIsNone(installer.poll())
        wine.ui("close", title=self.title, has=INSTALL_PAGE)
        wine.ui("press", "OK", title=self.title, cls="#32770", visible=True, timeout_ms=30000)
        t.assertEqual(wine.wait_exit(installer, timeout=60), 0)
        for png in self.shots:
            t.assertGreater(os.path.getsize(png), 0, png)

    def check_installed(self):
        t, wine = self.test, self.wine
        folder = program_folder(wine)
        for name in ("Quillet.exe", "Tallyvane.exe", "vscan.exe", "Scan.dll", "TovMsg.dll", "UtilFiling.dll",
                     "Quillet.chm", "Tallyvane.chm", "ProductSetup.exe"):
            t.assertTrue(os.path.exists(os.path.join(folder, name)), name)
        t.assertEqual(wine.reg_get(settings_key(PRODUCT), "Product Name"), PRODUCT)
        # The installer passed its language on: recorded for the messages, and
        # the programs' texts and help are that language's ones from the CD.
        t.assertEqual(wine.reg_get(settings_key(PRODUCT), "Language"), int(self.language, 16))
        check_language_files(t, wine, self.programs, os.path.join(t.cd, "Utilities"))
        t.assertEqual(wine.reg_get(COMPANY + r"\Common Files\Products" + "\\" + PRODUCT, "Program Folder"),
                      r"C:\Program Files\Oskarin\Oskarin Scanner" + "\\")
        t.assertEqual(wine.reg_get(RUN_KEYS[0], PRODUCT), r'"C:\Program Files\Oskarin\Oskarin Scanner\Quillet.exe"')
        t.assertEqual(wine.reg_get(UNINSTALL_ENTRY, "InstallLocation"),
                      r"C:\Program Files\Oskarin\Oskarin Scanner" + "\\")
        # The driver's set-up made the device present and wrote the driver's mark.
        t.assertEqual(wine.reg_get(DEVICE, "Connected"), 1)
        t.assertEqual(wine.reg_get(COMPANY + r"\Drivers\QS-1000", "INSTALLED"), 1)

    def check_nothing_left(self):
        t, wine = self.test, self.wine
        folder = program_folder(wine)
        t.assertFalse(os.path.exists(folder), os.listdir(folder) if os.path.isdir(folder) else folder)
        t.assertFalse(os.path.exists(wine.drive_c("Program Files", "Common Files", "Oskarin Corp")))
        for key in (r"HKLM\Software\Oskarin Corp", r"HKCU\Software\Oskarin Corp", UNINSTALL_ENTRY, *RUN_KEYS):
            dump = registry_dump(wine, key)
            t.assertNotIn(PRODUCT, dump, f"{key} after the uninstall:\n{dump}")
            t.assertNotIn("Quillet", dump, f"{key} after the uninstall:\n{dump}")
        t.assertIsNone(wine.reg_list(settings_key(PRODUCT, root="HKCU")))
        t.assertIsNone(wine.reg_list(COMPANY + r"\Common Files"))


class JourneyTest(unittest.TestCase):
    version = None
    language = None  # the installer's language the user ends with, as its identifier

    @classmethod
    def setUpClass(cls):
        if cls.version is None:
            raise unittest.SkipTest("the journey runs per Windows version")
        cls.cd = extract_image(test_folder("cd-image", cls.version))
        cls.addClassCleanup(remove_extracted, cls.cd)
        cls.wine = cls.enterClassContext(fresh_prefix(f"journey-{cls.version}", cls.version))
        cls.wine.cd_drive("D", cls.cd)

    def test_the_image_is_an_iso_9660_cd_with_joliet_names_and_autorun(self):
        def xorriso(tree, *commands):
            done = subprocess.run(["xorriso", "-no_rc", "-read_fs", tree, "-indev", IMAGE, *commands],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            return done.stdout + done.stderr

        toc = xorriso("any", "-toc", "-pvd_info")
        self.assertRegex(toc, r"ISO offers +: Rock_Ridge Joliet")
        self.assertRegex(toc, r"Volume [Ii]d +: '?OSKARIN_QS")
        # The plain ISO 9660 tree has short upper-case names; the Joliet tree,
        # which the drive's content came from, has the CD's own.
        self.assertIn("'AUTORUN.INF'", xorriso("ecma119", "-ls", "/"))
        joliet = xorriso("norock", "-ls", "/", "/QS1000/English/")
        for name in ("'autorun.inf'", "'install.exe'", "'install.ico'", "'Utilities'", "'CustomGarayedout.bmp'"):
            self.assertIn(name, joliet)
        with open(os.path.join(self.cd, "autorun.inf"), encoding="cp1252") as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[:3], ["[autorun]", "open=install.exe", "icon=install.ico"])
        self.assertTrue(os.path.isfile(os.path.join(self.cd, "install.ico")))
        # The drive is a CD-ROM drive to the programs of the prefix.
        self.assertEqual(self.wine.drive_types().get("D:"), 5)

    def test_the_journey_from_the_cd(self):
        Journey(self, self.version, self.language).run()


class Windows7JourneyTest(JourneyTest):
    version = "win7"
    language = "0409"


class Windows10JourneyTest(JourneyTest):
    version = "win10"
    language = "0407"


del JourneyTest

if __name__ == "__main__":
    harness.main()

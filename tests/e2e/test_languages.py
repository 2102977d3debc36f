"""The user's language from the set-up on: "ProductSetup install /language
LANGID" (as the CD passes the language chosen on its main menu) installs the
programs' resource libraries and help files of that language and records it
for the TovMsg messages. Read through the UI driver, as a user sees them: the
tray menu, the quit question (a TovMsg message box) and a monitor page. A
language without translations gets English throughout."""
import os
import subprocess
import unittest

import harness
from harness import BIN, Wine, test_folder, to_windows_path, wait_until
from language_texts import LANGUAGES, check_language_files, read_tray_menu
from product import CONNECTED, DEVICE, EXIT, PRODUCT, SETUP, program_folder, settings_key, stop_quillet
IDNO = 7
TABS = 1001
STATUS = 1007
REFLECTION, ADF = 0, 3


class LanguagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(Wine.fresh("languages"))

    def tearDown(self):
        stop_quillet(self.wine)

    def install(self, language=None, env=None):
        # Each language meets a user who has not started the programs yet: a
        # user's own copy of the settings (button names among them) outlives
        # a reinstall in another language, as the user's choices should.
        self.wine.reg_delete_key(settings_key(root="HKCU"))
        chosen = ["/language", language] if language else []
        result = self.wine.run(SETUP, "install", "/product", PRODUCT, "/source", to_windows_path(BIN), *chosen, env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.wine.reg_set(DEVICE, CONNECTED, 1)
        self.wine.reg_set(DEVICE, "Sources", 0x09)  # flatbed and document feeder
        self.wine.reg_set(f"{DEVICE}\\Counters\\{REFLECTION}", "Flags", 1)
        self.wine.reg_set(f"{DEVICE}\\Counters\\{REFLECTION}", "Scan", 0)  # at its proposal: the alarm
        self.wine.reg_set(f"{DEVICE}\\Counters\\{REFLECTION}", "Scan Proposal", 0)
        self.wine.reg_set(f"{DEVICE}\\Counters\\{ADF}", "Flags", 7)

    def read_quit_question(self, title):
        self.wine.ui("command", title=title, id=EXIT)
        box = self.wine.ui("msgbox", title="Quillet", cls="#32770", visible=True).split("\n")
        self.wine.ui("press", str(IDNO), title="Quillet", cls="#32770", visible=True)
        return box

    def read_monitor(self):
        monitor = self.wine.start(program_folder(self.wine, PRODUCT, "Tallyvane.exe"))
        self.wine.ui("wait", title="Tallyvane", has=TABS, visible=True, timeout_ms=20000)
        tabs = self.wine.ui("tabs", title="Tallyvane", has=TABS, id=TABS).split("\n")
        controls = [line.split("\t") for line in self.wine.ui("controls", title="Tallyvane", has=TABS).split("\n")]
        texts = [fields[4] for fields in controls if len(fields) > 4 and fields[2] == "1"]
        status = self.wine.ui("text", title="Tallyvane", has=TABS, id=STATUS)
        self.wine.ui("close", title="Tallyvane", has=TABS)
        self.wine.wait_exit(monitor)
        return tabs, texts, status

    def test_each_language_carries_through_to_menu_messages_monitor_and_help(self):
        for language, texts in LANGUAGES.items():
            with self.subTest(language=language):
                try:
                    self.install(language)  # over the one before: a language's files never linger
                    self.assertEqual(self.wine.reg_get(settings_key(), "Language"), int(language, 16))
                    check_language_files(self, self.wine, texts, BIN)
                    title = texts["title"] % PRODUCT
                    self.wine.start(program_folder(self.wine, PRODUCT, "Quillet.exe"))
                    self.wine.ui("wait", title=title, timeout_ms=30000)
                    wait_until(lambda: self.wine.ui("trayicons").splitlines() == [texts["tooltip"]], timeout=20,
                               what=f"the tray icon's tooltip {texts['tooltip']} (now {self.wine.ui('trayicons')!r})")
                    self.assertEqual(read_tray_menu(self.wine, title), texts["menu"])
                    self.assertEqual(self.read_quit_question(title), texts["quit"])
                    tabs, page, status = self.read_monitor()
                    self.assertEqual(tabs, texts["tabs"])
                    for label in texts["page"]:
                        self.assertIn(label, page)
                    self.assertEqual(status, texts["alarm"])
                finally:
                    stop_quillet(self.wine)  # a failed language leaves no program holding the next one's files

    def german_user(self):
        # Wine takes the user's interface language from the locale.
        locales = test_folder("locales")
        os.makedirs(locales, exist_ok=True)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(locales, "de_DE.UTF-8")], check=True,
                       capture_output=True)
        return {"LOCPATH": locales, "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}

    def test_the_setup_without_a_language_installs_the_users_and_records_none(self):
        german = self.german_user()
        texts = LANGUAGES["0407"]
        try:
            self.install(env=german)
            self.assertIsNone(self.wine.reg_get(settings_key(), "Language"))
            check_language_files(self, self.wine, texts, BIN)
            title = texts["title"] % PRODUCT
            self.wine.start(program_folder(self.wine, PRODUCT, "Quillet.exe"), env=german)
            self.wine.ui("wait", title=title, timeout_ms=30000)
            self.assertEqual(self.read_quit_question(title), texts["quit"])
        finally:
            stop_quillet(self.wine)

    def test_without_a_record_the_messages_follow_the_users_language(self):
        # TovMsg outside any product's folder has no recorded language.
        german = self.german_user()
        for env, expected in ((german, "Der Scanner ist nicht angeschlossen."), ({}, "The scanner is not connected.")):
            with self.subTest(lang=env.get("LANG", "C")):
                probe = self.wine.start(os.path.join(BIN, "tovmsg_probe.exe"), "15", "Probe", "16", env=env)
                box = self.wine.ui("msgbox", title="Probe", cls="#32770", visible=True).split("\n")
                self.wine.ui("press", "1", title="Probe", cls="#32770", visible=True)  # IDOK
                self.wine.wait_exit(probe)
                self.assertEqual(box[1], expected)


if __name__ == "__main__":
    harness.main()

"""The button configuration dialog and the global settings dialog as a user
meets them: renaming buttons, changing templates and descriptions, Apply, OK,
Cancel and Help, the global settings pages and what they store."""
import os
import re
import subprocess
import time
import unittest

import harness
from harness import ARTIFACTS, wait_until
from product import (BUTTONS, PLUGIN_SWITCHES, PRODUCT, TITLE, USER_MANAGER as MANAGER, installed_prefix, program_folder,
                     settings_key)
from quillet_session import APPLY, BUTTON_KEY, BUTTON_LIST, CANCEL, OK, QuilletSession

TEMPLATE, DESCRIPTION, HELP, GLOBAL_SETTINGS = 1002, 1005, 1001, 1080
# The plug-ins' settings view: file name prefix.
VIEW_PREFIX = 104
TABS = 1085
BLANK_SCROLL, BLANK_LEVEL = 1075, 1076
FRONT_GRAY_LIST, FRONT_GRAY_EDIT = 1093, 1006
BLACK_SWATCH = 1098
GLOBAL_TITLE = "Global Settings"
HELP_TITLE = "Quillet Help"
# Wine's trace of a download from a help file: bytes read, bytes in all, the topic in the file.
LOADED_TOPIC = re.compile(r'BindStatusCallback_OnProgress \(\w+\)->\((\d+) (\d+) \d+ L"mk:@MSITStore:[^"]*Quillet\.chm::([^"]*)"')
VK_RIGHT, VK_A = 0x27, 0x41
EM_GETSEL, EM_SETSEL = 0xB0, 0xB1
WM_LBUTTONDOWN, WM_LBUTTONUP = 0x201, 0x202

PRODUCT_KEY = settings_key(root="HKCU")


class ConfigurationDialogTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-config-dialog"))
        cls.quillet = QuilletSession(cls.wine)
        # The first start makes the user's copy of the settings; then button 4
        # becomes fixed: no new name, no description, no other template.
        cls.quillet.start()
        cls.quillet.stop()
        cls.wine.reg_set(f"{BUTTON_KEY}\\4", "Text Editable", 0)
        cls.wine.reg_set(f"{BUTTON_KEY}\\4", "Characteristic", 2)
        cls.wine.reg_set(MANAGER + r"\copy\2", "String Prefix", "CopyPrefix")
        cls.quillet.start()

    @classmethod
    def tearDownClass(cls):
        cls.quillet.stop()

    def setUp(self):
        self.quillet.open()

    def tearDown(self):
        if not self.quillet.hidden():
            self.quillet.close_with(CANCEL)

    def test_renaming_a_button(self):
        q = self.quillet
        self.assertEqual(q.listed(), BUTTONS)
        self.assertEqual(q.ui("editlabel", "0", "Scan to Archive", id=BUTTON_LIST), "edited")
        self.assertEqual(q.listed()[0], "Scan to Archive")
        self.assertTrue(q.enabled(APPLY))
        # An empty name is refused: the new one stays.
        self.assertEqual(q.ui("editlabel", "0", "", id=BUTTON_LIST), "edited")
        self.assertEqual(q.listed()[0], "Scan to Archive")
        # A button whose name is not editable does not even start the edit.
        self.assertEqual(q.ui("editlabel", "3", "Other", id=BUTTON_LIST), "refused")
        self.assertEqual(q.listed()[3], "Scan to PDF")
        self.assertEqual(q.button_value(1, "Button Text"), "Scan to File", "nothing written before Apply")
        q.ui("click", id=APPLY)
        wait_until(lambda: not q.enabled(APPLY), timeout=10, what="Apply disabled again")
        self.assertEqual(q.button_value(1, "Button Text"), "Scan to Archive")
        q.ui("editlabel", "0", "Scan to File", id=BUTTON_LIST)
        q.close_with(OK)
        self.assertEqual(q.button_value(1, "Button Text"), "Scan to File")

    def test_a_fixed_button_shows_its_template_but_cannot_change_it(self):
        q = self.quillet
        q.select(3)
        self.assertEqual(q.text(TEMPLATE), "PDF")
        self.assertFalse(q.enabled(TEMPLATE))
        before = q.text(DESCRIPTION)
        q.ui("key", str(VK_A), id=DESCRIPTION)
        # A selection posted behind the key is made only after the key was
        # taken, and a second one after the character the key became.
        for end in (1, 2):
            q.ui("post", str(EM_SETSEL), "0", str(end), id=DESCRIPTION)
            wait_until(lambda: q.ui("send", str(EM_GETSEL), "0", "0", id=DESCRIPTION).strip() == str(end << 16),
                       timeout=10, what=f"the selection 0..{end}")
        self.assertEqual(q.text(DESCRIPTION), before, "the description is read-only")
        q.select(0)
        self.assertTrue(q.enabled(TEMPLATE))
        q.wine.screenshot(TITLE, "config-dialog-fixed-and-free")

    def test_template_change_is_undone_by_cancel_and_kept_by_ok(self):
        q = self.quillet
        # Button 2 has never had the filing template: its settings are made
        # from the template's "Default", whose values the plug-in relies on.
        self.wine.reg_delete_key(MANAGER + r"\filing\2")
        default = {(key, name): self.wine.reg_get(MANAGER + "\\filing\\Default" + key, name)
                   for key, name in (("", "String Prefix"), ("", "Description"), (r"\Folder", "1"))}
        self.assertNotIn(None, default.values(), default)
        q.select(1)
        self.assertEqual(q.text(TEMPLATE), "Copy")
        self.assertEqual(q.text(VIEW_PREFIX), "CopyPrefix", "the copy plug-in shows button 2's settings")
        q.ui("select", "Filing", id=TEMPLATE)
        self.assertTrue(q.enabled(APPLY))
        self.assertEqual({(key, name): self.wine.reg_get(MANAGER + "\\filing\\2" + key, name) for key, name in default},
                         default, "button 2's filing settings are a copy of the template's Default")
        self.assertEqual(q.text(DESCRIPTION), default[("", "Description")])
        self.assertEqual(q.text(VIEW_PREFIX), "Image", "the filing plug-in's view with its default settings")
        q.close_with(CANCEL)
        self.assertEqual(q.button_value(2, "Application Type"), 1)
        q.open()
        q.select(1)
        self.assertEqual(q.text(TEMPLATE), "Copy")
        self.assertEqual(q.text(VIEW_PREFIX), "CopyPrefix", "the copy plug-in is back")
        q.ui("select", "Filing", id=TEMPLATE)
        q.close_with(OK)
        self.assertEqual(q.button_value(2, "Application Type"), 2)
        self.assertIsNotNone(self.wine.reg_get(MANAGER + r"\filing\2", "Description"))
        # Back as it was.
        q.open()
        q.select(1)
        q.ui("select", "Copy", id=TEMPLATE)
        q.close_with(OK)
        self.assertEqual(q.button_value(2, "Application Type"), 1)

    def test_a_plugin_that_refuses_a_new_template_leaves_the_button_without_one(self):
        q = self.quillet
        switch = PLUGIN_SWITCHES + r"\pdf"
        self.wine.reg_set(switch, "Attach Fails", 1)
        try:
            q.select(1)
            q.ui("select", "PDF", id=TEMPLATE)
            # No plug-in: no settings view, but the dialog goes on and Apply stores the choice.
            shown = [line for line in self.wine.ui("controls", title=TITLE).splitlines()
                     if line.split("\t")[0] == str(VIEW_PREFIX) and line.split("\t")[2] == "1"]
            self.assertEqual(shown, [], "no plug-in view is shown")
            q.ui("click", id=APPLY)
            wait_until(lambda: q.button_value(2, "Application Type") == 3, timeout=10, what="the template stored")
            self.wine.reg_delete_value(switch, "Attach Fails")
            q.ui("select", "Copy", id=TEMPLATE)
            self.assertEqual(q.text(VIEW_PREFIX), "CopyPrefix", "a template that attaches brings its view back")
            q.close_with(OK)
            self.assertEqual(q.button_value(2, "Application Type"), 1)
        finally:
            self.wine.reg_delete_value(switch, "Attach Fails")

    def test_a_description_survives_cancel_and_is_written_by_the_next_apply(self):
        q = self.quillet
        settings = MANAGER + r"\filing\1"
        stored = self.wine.reg_get(settings, "Description")
        q.select(0)
        q.ui("settext", "Scans for the archive", id=DESCRIPTION)
        q.close_with(CANCEL)
        self.assertEqual(self.wine.reg_get(settings, "Description"), stored)
        q.open()
        self.assertEqual(q.text(DESCRIPTION), "Scans for the archive")
        q.ui("click", id=APPLY)
        wait_until(lambda: self.wine.reg_get(settings, "Description") == "Scans for the archive", timeout=10,
                   what="the description written by Apply")
        q.ui("settext", stored, id=DESCRIPTION)
        q.close_with(OK)

    def test_apply_writes_the_program_values_and_every_button(self):
        q = self.quillet
        self.wine.reg_delete_value(MANAGER, "Custom Paper Size Is Center")
        self.wine.reg_delete_value(MANAGER + r"\Edge Fill", "Top")
        self.wine.reg_set(f"{BUTTON_KEY}\\2", "Button Text", "stale")
        # A button key deleted while the dialog is open is left alone.
        self.wine.reg_delete_key(f"{BUTTON_KEY}\\3")
        try:
            q.select(0)
            q.ui("settext", q.text(DESCRIPTION) + ".", id=DESCRIPTION)
            q.ui("click", id=APPLY)
            wait_until(lambda: not q.enabled(APPLY), timeout=10, what="Apply done")
            self.assertEqual(self.wine.reg_get(MANAGER, "Custom Paper Size Is Center"), 1)
            self.assertEqual(self.wine.reg_get(MANAGER, "Remove Blank Page Sensitivity"), 7)
            self.assertEqual(self.wine.reg_get(MANAGER + r"\Edge Fill", "Top"), "0.010000")
            self.assertEqual(q.button_value(2, "Button Text"), "Copy")
            self.assertEqual(q.button_value(4, "Application Type"), 3)
            self.assertFalse(self.wine.reg_has_key(f"{BUTTON_KEY}\\3"))
        finally:
            for name, data in (("State", 1), ("Characteristic", 1), ("Application Type", 4),
                               ("Button Text", "E-mail"), ("Text Editable", 1)):
                self.wine.reg_set(f"{BUTTON_KEY}\\3", name, data)
        q.ui("settext", q.text(DESCRIPTION)[:-1], id=DESCRIPTION)
        q.close_with(OK)

    def help_shows_within(self, seconds):
        """Whether the help viewer's window comes up within the seconds."""
        try:
            self.wine.ui("wait", title=HELP_TITLE, timeout_ms=seconds * 1000)
            return True
        except harness.UiError:
            return False

    def test_help_with_a_missing_file_does_nothing(self):
        q = self.quillet
        real = self.wine.reg_get(MANAGER, "Help File")
        self.assertTrue(os.path.exists(program_folder(self.wine, PRODUCT, "Quillet.chm")), "the help is installed")
        self.wine.reg_set(MANAGER, "Help File", real.replace("Quillet.chm", "Missing.chm"))
        try:
            # The click returns once Help is handled, and the viewer's window
            # would be up by then; the wait gives a slow viewer its time too.
            q.ui("click", id=HELP)
            self.assertFalse(self.help_shows_within(5), "no viewer for a missing file")
        finally:
            self.wine.reg_set(MANAGER, "Help File", real)
        # The same click with the file there opens it: the wait above could have seen it.
        q.ui("click", id=HELP)
        self.assertTrue(self.help_shows_within(20))
        self.wine.ui("close", title=HELP_TITLE)
        self.wine.ui("gone", title=HELP_TITLE, timeout_ms=10000)

    def test_help_opens_the_topic_of_the_button_configuration(self):
        # Wine's browser traces what it loads: the topic the viewer found for
        # the dialog's context number in the installed help file, and how many
        # of its bytes it read (Wine draws no page without its HTML engine).
        q = self.quillet
        q.close_with(CANCEL)
        q.stop()
        trace = harness.test_folder("help-viewer.log")
        q.start(env={"WINEDEBUG": "-all,+ieframe"}, output=trace)
        try:
            q.open()
            q.ui("click", id=HELP)
            self.wine.ui("wait", title=HELP_TITLE, timeout_ms=20000)
            self.wine.screenshot(HELP_TITLE, "config-dialog-help")

            def loaded():
                with open(trace, errors="replace") as f:
                    return [found for found in LOADED_TOPIC.findall(f.read()) if found[0] == found[1]]
            (done, size, topic), *_ = wait_until(loaded, timeout=20, what="the viewer loading a topic whole")
            self.assertEqual(topic, "/button_configuration.html")
            page = os.path.join(harness.SOURCE, "quillet", "help", "button_configuration.html")
            self.assertEqual((int(done), int(size)), (os.path.getsize(page),) * 2, "the whole page read")
            self.wine.ui("close", title=HELP_TITLE)
        finally:
            if not q.hidden():
                q.close_with(CANCEL)
            q.stop()
            q.start()


class GlobalSettingsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-global-settings"))
        cls.quillet = QuilletSession(cls.wine)
        cls.quillet.start()

    @classmethod
    def tearDownClass(cls):
        cls.quillet.stop()

    def setUp(self):
        self.quillet.open()
        self.quillet.select(0)

    def tearDown(self):
        if GLOBAL_TITLE in [line.split("\t")[3] for line in self.wine.ui("list").splitlines() if line.count("\t") >= 3]:
            self.wine.ui("click", title=GLOBAL_TITLE, id=CANCEL)
        if not self.quillet.hidden():
            self.quillet.close_with(CANCEL)

    def open_global(self):
        self.quillet.ui("click", id=GLOBAL_SETTINGS)
        self.wine.ui("wait", title=GLOBAL_TITLE, has=TABS, visible=True, timeout_ms=10000)

    def close_global(self, button):
        self.wine.ui("click", title=GLOBAL_TITLE, has=TABS, id=button)
        self.wine.ui("gone", title=GLOBAL_TITLE, timeout_ms=10000)

    def tab(self, index):
        self.wine.ui("tab", str(index), title=GLOBAL_TITLE, id=TABS)

    def test_every_page_with_its_flag_and_the_blank_page_level(self):
        self.open_global()
        tabs = self.wine.ui("tabs", title=GLOBAL_TITLE, id=TABS).splitlines()
        self.assertEqual(tabs, ["Remove Blank Page", "Image Edge Fill", "Output Multi-Image", "Remove Punch Hole"])
        for index, name in enumerate(("blank-page", "edge-fill", "multi-image", "punch-hole")):
            self.tab(index)
            time.sleep(0.5)
            self.wine.screenshot(GLOBAL_TITLE, f"global-settings-{name}")
        self.tab(0)
        # The stored level 7 is position 8 of 15.
        self.assertEqual(self.quillet.text(BLANK_LEVEL, GLOBAL_TITLE), "8")
        self.wine.ui("key", str(VK_RIGHT), title=GLOBAL_TITLE, id=BLANK_SCROLL)
        wait_until(lambda: self.quillet.text(BLANK_LEVEL, GLOBAL_TITLE) == "9", timeout=5, what="level 9")
        self.close_global(OK)
        # The level is the main dialog's until Apply writes it.
        self.assertTrue(self.quillet.enabled(APPLY))
        self.assertEqual(self.wine.reg_get(MANAGER, "Remove Blank Page Sensitivity"), 7)
        self.quillet.ui("click", id=APPLY)
        wait_until(lambda: self.wine.reg_get(MANAGER, "Remove Blank Page Sensitivity") == 8, timeout=10,
                   what="the new level written")
        self.wine.reg_set(MANAGER, "Remove Blank Page Sensitivity", 7)

    def test_pages_come_and_go_with_their_flags(self):
        q = self.quillet
        q.close_with(CANCEL)
        q.stop()
        self.wine.reg_set(PRODUCT_KEY, "Show Multi-Image", 0)
        self.wine.reg_set(PRODUCT_KEY, "Edge Fill-Hide", 1)
        try:
            q.start()
            q.open()
            self.open_global()
            self.assertEqual(self.wine.ui("tabs", title=GLOBAL_TITLE, id=TABS).splitlines(),
                             ["Remove Blank Page", "Remove Punch Hole"])
            self.close_global(CANCEL)
            q.close_with(CANCEL)
            q.stop()
            # Without the blank-page page too, nothing is left to set: no button.
            self.wine.reg_set(PRODUCT_KEY, "Show BlankPage Controls", 0)
            q.start()
            q.open()
            self.assertFalse(q.controls()[GLOBAL_SETTINGS][0])
        finally:
            q.close_with(CANCEL)
            q.stop()
            self.wine.reg_set(PRODUCT_KEY, "Show Multi-Image", 1)
            self.wine.reg_set(PRODUCT_KEY, "Edge Fill-Hide", 0)
            self.wine.reg_set(PRODUCT_KEY, "Show BlankPage Controls", 1)
            q.start()
            q.open()

    def test_a_typed_resolution_outside_the_range_or_not_a_number_goes_back(self):
        front = MANAGER + r"\Multi-Image\Front"
        for typed, stored in (("9999", 200), ("2x0", 200), ("250", 250)):
            self.open_global()
            self.tab(2)
            self.wine.ui("select", "Custom", title=GLOBAL_TITLE, id=FRONT_GRAY_LIST)
            self.assertTrue(self.quillet.enabled(FRONT_GRAY_EDIT, GLOBAL_TITLE), "the custom entry opens the edit")
            self.wine.ui("settext", typed, title=GLOBAL_TITLE, id=FRONT_GRAY_EDIT)
            self.close_global(OK)
            self.assertEqual(self.wine.reg_get(front, "Resolution-Gray"), stored, typed)
        self.wine.reg_set(front, "Resolution-Gray", 200)

    def swatch_pressed(self):
        """Whether the black B/W swatch is drawn chosen: pressed in, its
        top-left frame dark."""
        name = "global-settings-black-swatch"
        frames = ("606060", "FFFFFF")

        def corner():
            self.wine.screenshot(GLOBAL_TITLE, name, id=BLACK_SWATCH)
            return subprocess.run(["convert", os.path.join(ARTIFACTS, name + ".png"), "-format", "%[hex:p{0,0}]",
                                   "info:"], capture_output=True, text=True, check=True).stdout.strip().upper()[:6]

        # A page just shown may not have painted its swatches yet.
        pixel = corner()
        for _ in range(20):
            if pixel in frames:
                break
            time.sleep(0.25)
            pixel = corner()
        self.assertIn(pixel, frames, pixel)
        return pixel == "606060"

    def test_a_punch_hole_colour_stays_for_the_session_after_cancel_but_is_not_stored(self):
        punch = MANAGER + r"\Remove Punch Hole"
        self.open_global()
        self.tab(3)
        self.assertFalse(self.swatch_pressed(), "white is chosen")
        self.wine.ui("post", str(WM_LBUTTONDOWN), "1", "0", title=GLOBAL_TITLE, id=BLACK_SWATCH)
        self.wine.ui("post", str(WM_LBUTTONUP), "0", "0", title=GLOBAL_TITLE, id=BLACK_SWATCH)
        wait_until(self.swatch_pressed, timeout=5, what="black chosen")
        self.close_global(CANCEL)
        self.assertEqual(self.wine.reg_get(punch, "BW"), 0xFFFFFF)
        self.open_global()
        self.tab(3)
        self.assertTrue(self.swatch_pressed(), "black is still chosen in this session")
        # OK stores it.
        self.close_global(OK)
        self.assertEqual(self.wine.reg_get(punch, "BW"), 0)
        self.wine.reg_set(punch, "BW", 0xFFFFFF)


if __name__ == "__main__":
    harness.main()

"""install.exe's start-up on variants of the sample CD: the Model.ini checks,
undefined models, the model choice dialogs, "INSTALL MODE" 1, a model named on
the command line and the language switch of the menu loop."""
import unittest

import harness
from harness import Wine
from installer_cd import (SampleCd, fresh_prefix, add_mark, clear_marks, has_key, leave_menu, mark_key, message_box,
                          start_install, wait_title, window_titles)

TITLE_1000 = "Oskarin QuickScan 1000 Setup"
TITLE_2000 = "Oskarin QuickScan 2000 Setup"
TITLE_3000 = "Oskarin QuickScan 3000 Duplex Setup"
NAMES = ["QS-1000=QS1000", "QS-2000=QS2000", "QS-3000,QS-3000 DUPLEX=QS3000"]


class InstallerDetectionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(fresh_prefix("installer-detection"))

    def setUp(self):
        clear_marks(self.wine)
        self.cd = SampleCd(self.id().split(".")[-1])

    def tearDown(self):
        self.wine.stop_processes()

    def expect_warning(self, text):
        process = start_install(self.wine, self.cd)
        self.assertEqual(message_box(self.wine, "Warning"), ["Warning", *text.split("\n")])
        self.wine.ui("press", "OK", title="Warning", cls="#32770", visible=True)
        self.wine.wait_exit(process)

    def test_empty_model_section(self):
        self.cd.model_ini(models=[], names=NAMES)
        self.expect_warning("[Model] section is empty.")

    def test_empty_model_name_section(self):
        self.cd.model_ini(models=["QS-1000"], names=[])
        self.expect_warning("[Model Name] section is empty.")

    def test_both_sections_empty_and_missing_model_ini(self):
        self.cd.model_ini(models=[], names=[])
        self.expect_warning("[Model] & [Model Name] section is empty.")
        self.cd.write("Model.ini", "")
        self.expect_warning("[Model] & [Model Name] section is empty.")

    def test_binary_model_ini_is_read_as_far_as_it_goes(self):
        with open(self.cd.path + "/Model.ini", "wb") as f:
            f.write(bytes((i * 37 + 11) & 0xFF for i in range(20000)))
        self.expect_warning("[Model] & [Model Name] section is empty.")

    def test_undefined_models_are_listed(self):
        # A lower-case identifier is not found: [Model Name] keys were upper-cased.
        self.cd.model_ini(models=["qs-1000", "QS-2000", "QS-9000"], names=NAMES)
        self.expect_warning("qs-1000\nQS-9000\n\nThe above is the model not defined.")

    def test_the_undefined_list_keeps_to_259_characters(self):
        models = [f"UNDEFINED-MODEL-{i:02d}-" + "X" * 30 for i in range(10)]
        self.cd.model_ini(models=models, names=NAMES)
        process = start_install(self.wine, self.cd)
        lines = message_box(self.wine, "Warning")
        text = "\n".join(lines[1:])
        self.assertLessEqual(len(text), 259)
        self.assertTrue(text.endswith("\nThe above is the model not defined."))
        # Each entry takes 50 characters with its line feed, the closing text 36: four fit,
        # in the byte-wise order of the [Model] keys 1, 10, 2, 3, ...
        self.assertEqual(lines[1:5], [models[0], models[9], models[1], models[2]])
        self.assertNotIn(models[3], lines)
        self.wine.ui("press", "OK", title="Warning", cls="#32770", visible=True)
        self.wine.wait_exit(process)

    def test_two_models_choose_the_second_radio_button(self):
        add_mark(self.wine, "QS-1000")
        add_mark(self.wine, "QS-2000")
        process = start_install(self.wine, self.cd)
        ui = self.wine.ui
        wait_title(self.wine, "Select Model")
        self.assertEqual(ui("text", title="Select Model", id=1004),
                         "Several Oskarin scanners were found. Select the model to install:")
        self.assertEqual(ui("text", title="Select Model", id=1056), "QS-1000")
        self.assertEqual(ui("text", title="Select Model", id=1057), "QS-2000")
        self.assertEqual(ui("text", title="Select Model", id=1059), "Next")
        self.assertEqual(ui("text", title="Select Model", id=1060), "Cancel")
        self.assertNotIn("1001\t", ui("controls", title="Select Model"))  # the two-model template has no list
        self.wine.screenshot("Select Model", "installer-model-choice-two")
        ui("click", title="Select Model", id=1057)
        ui("press", "Next", title="Select Model")
        wait_title(self.wine, TITLE_2000)
        self.assertEqual(leave_menu(self.wine, TITLE_2000, process), 0)

    def test_cancel_on_the_model_choice_ends_the_installer(self):
        add_mark(self.wine, "QS-1000")
        add_mark(self.wine, "QS-2000")
        process = start_install(self.wine, self.cd)
        wait_title(self.wine, "Select Model")
        self.wine.ui("press", "Cancel", title="Select Model")
        self.wine.wait_exit(process)
        self.assertNotIn(TITLE_1000, window_titles(self.wine))

    def test_three_models_choose_in_the_list(self):
        for model in ("QS-1000", "QS-2000", "QS-3000"):
            add_mark(self.wine, model)
        # QS-3000's AP.INI names the mark "...\QS-3000"; its identifier has a display part.
        process = start_install(self.wine, self.cd)
        ui = self.wine.ui
        wait_title(self.wine, "Select Model")
        controls = ui("controls", title="Select Model")
        self.assertIn("1001\tListBox", controls)
        self.assertNotIn("1056\t", controls)  # the list template has no radio buttons
        self.wine.screenshot("Select Model", "installer-model-choice-list")
        ui("select", "QS-3000 DUPLEX", title="Select Model", id=1001)
        ui("press", "Next", title="Select Model")
        wait_title(self.wine, TITLE_3000)
        self.assertEqual(leave_menu(self.wine, TITLE_3000, process), 0)

    def test_install_mode_1_offers_every_model_without_marks(self):
        text = self.cd.read("Model.ini").replace("Install Mode=0", "Install Mode=1")
        self.cd.write("Model.ini", text)
        process = start_install(self.wine, self.cd)
        wait_title(self.wine, "Select Model")
        self.wine.ui("select", "QS-2000", title="Select Model", id=1001)
        self.wine.ui("press", "Next", title="Select Model")
        wait_title(self.wine, TITLE_2000)
        self.assertTrue(has_key(self.wine, mark_key("QS-2000")), "the chosen model's mark is created")
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")))
        self.assertEqual(leave_menu(self.wine, TITLE_2000, process), 0)

    def test_a_model_named_on_the_command_line_opens_start(self):
        process = start_install(self.wine, self.cd, "QS-2000")
        self.wine.ui("wait", title="Start", cls="ExplorerWClass", visible=True, timeout_ms=20000)
        self.assertTrue(has_key(self.wine, mark_key("QS-2000")))
        self.assertFalse(has_key(self.wine, mark_key("QS-1000")), "the other models are only tested")
        self.assertNotIn(TITLE_2000, window_titles(self.wine), "the installer waits for the START folder")
        self.wine.ui("close", title="Start", cls="ExplorerWClass")
        wait_title(self.wine, TITLE_2000)
        self.assertEqual(leave_menu(self.wine, TITLE_2000, process), 0)

    def test_the_language_switch_rebuilds_the_menu(self):
        add_mark(self.wine, "QS-1000")
        self.cd.model_ini(models=["QS-1000"], names=NAMES)
        process = start_install(self.wine, self.cd)
        ui = self.wine.ui
        wait_title(self.wine, TITLE_1000)
        self.assertEqual(ui("text", title=TITLE_1000, id=1001), "Install Software")
        self.assertEqual(ui("text", title=TITLE_1000, id=1008), "English")
        ui("select", "German", title=TITLE_1000, id=1008)
        german = "Oskarin QuickScan 1000 Installation"
        wait_title(self.wine, german)
        self.assertEqual(ui("text", title=german, id=1001), "Software installieren")
        # The description starts empty in the new language too.
        self.assertEqual(ui("text", title=german, id=1000), "")
        self.wine.screenshot(german, "installer-menu-german")
        ui("command", title=german, id=1005)
        ui("press", "Cancel", title=german, cls="#32770", visible=True)
        wait_title(self.wine, german)
        self.assertEqual(leave_menu(self.wine, german, process), 0)


if __name__ == "__main__":
    harness.main()

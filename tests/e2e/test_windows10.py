"""The button manager's and the monitor's main paths under the Windows 10
personality, which most users have. The whole suites run under the
template's Windows 7; here a chosen case of each path runs again, with its
own code, in prefixes that report Windows 10 (CTest sets
QUILLET_WINDOWS_VERSION for this script: every prefix the cases make is set
with winecfg -v before they use it)."""
import os
import sys
import unittest

import harness
from harness import SOURCE, UIDRIVER, WINDOWS_VERSION, Wine

for folder in ("quillet/shell/tests", "quillet/config/tests", "quillet/jobs/tests", "quillet/bridges/tests",
               "tallyvane/tests"):
    sys.path.insert(0, os.path.join(SOURCE, *folder.split("/")))

# One or two cases a path, chosen for what a Windows version can change: the
# registry copy of the first start and the single instance, the notification
# area and its menu, the dialogs and common controls, each way a job hands on
# its pages (files, PDF, Simple MAPI, WinINet, a program, a printer, a
# recognition, a card and a capture program) and the monitor's tabs.
CASES = [
    # start-up and forwarding
    "test_quillet_startup.QuilletStartupTest.test_first_start_copies_the_settings_and_a_second_start_does_not",
    "test_quillet_startup.QuilletStartupTest.test_quit_only_when_it_is_the_whole_line_and_show_on_request",
    "test_quillet_startup.QuilletStartupTest."
    "test_a_second_start_forwards_its_button_when_the_scanner_appears_after_loading",
    # the tray and a press
    "test_tray.TrayTest.test_the_icon_shows_the_connection_and_follows_the_scanner",
    "test_tray.TrayTest.test_menu_entries_work_only_while_connected",
    "test_tray.ButtonPressTest.test_a_press_runs_that_buttons_job_with_its_settings",
    # the configuration dialog
    "test_config_dialogs.ConfigurationDialogTest.test_template_change_is_undone_by_cancel_and_kept_by_ok",
    "test_config_dialogs.ConfigurationDialogTest.test_apply_writes_the_program_values_and_every_button",
    "test_config_dialogs.GlobalSettingsTest.test_every_page_with_its_flag_and_the_blank_page_level",
    # a job of each destination
    "test_jobs.FilingJobTest.test_serial_numbers_start_after_the_name_the_run_makes_first",
    "test_jobs.PdfJobTest.test_pages_are_joined_every_pages2pdf_pages_and_the_rest_at_the_end",
    "test_destinations.MailJobTest.test_the_files_open_in_the_compose_window",
    "test_destinations.FtpJobTest.test_files_are_uploaded_into_a_created_folder_and_deleted_when_asked",
    "test_destinations.ProgramJobTest.test_each_page_is_handed_to_the_program_in_its_own_folder",
    "test_destinations.CopyJobTest.test_pages_are_printed_on_the_named_printer",
    "test_ocr_programs.OcrProgramTest.test_di_express_gets_a_list_file_per_document_and_its_options",
    "test_cards.CardTest.test_bizcard_gets_every_card_in_its_ini_file_and_takes_them_before_they_go",
    "test_capture.CaptureTest.test_di_capture_lists_the_pages_that_were_saved",
    # the monitor
    "test_tallyvane.VirtualScannerTest.test_flatbed_and_feeder_give_two_tabs_and_the_feeder_page_waits_for_its_tab",
    "test_tallyvane.VirtualScannerTest.test_a_scan_raises_the_counts_shown",
]

CURRENT_VERSION = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion"


class Windows10PrefixTest(unittest.TestCase):
    """The cases below prove something only if their prefixes report Windows 10."""

    def test_a_fresh_prefix_reports_windows_10(self):
        self.assertEqual(WINDOWS_VERSION, "win10")
        with Wine.fresh("windows-version") as wine:
            self.assertEqual(wine.reg_get(CURRENT_VERSION, "CurrentMajorVersionNumber"), 10)
            self.assertIn("Windows 10", wine.reg_get(CURRENT_VERSION, "ProductName"))
            # A program started now is told what the programs under test are
            # told: without a manifest that names Windows 10, Windows 10 says
            # 6.2 (build 9200) as Windows 8 does; the template's Windows 7
            # says 6.1.
            told = wine.run(UIDRIVER, "winver")
            self.assertEqual(told.returncode, 0, told.stderr)
            self.assertEqual(told.stdout.strip(), "6.2.9200")


def load_tests(loader, tests, pattern):
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(Windows10PrefixTest))
    suite.addTests(loader.loadTestsFromNames(CASES))
    return suite


if __name__ == "__main__":
    harness.main()

"""Business-card and capture applications with their stand-ins: BizCard's ini
file, HotCard's list and answer, CardIris over DDE, the card filing and
mailing programs' lists, DI Capture's list, and the bounded waits."""
import contextlib
import os
import re
import unittest

from bridge_runner import BridgeTestCase, app_job, linux_path


def pages(log):
    """(present, missing) pages as the stand-in found them when it read them."""
    return ([line.split(" ")[1] for line in log if line.startswith("page: ")],
            [line[len("missing: "):] for line in log if line.startswith("missing: ")])


def listed(log):
    return [line[len("list: "):] for line in log if line.startswith("list: ")]


def command(log):
    lines = [line[len("command: "):] for line in log if line.startswith("command: ")]
    return lines[0] if len(lines) == 1 else lines


class CardTest(BridgeTestCase):
    prefix = "bridges-cards"
    applications = ("bizcard", "hotcard", "cardiris", "kkyfile", "kkypost", "dicapture")

    def test_bizcard_gets_every_card_in_its_ini_file_and_takes_them_before_they_go(self):
        _, win = self.runner.folder("bizcard")
        self.assertTrue(self.runner.run_job(app_job("bcr", "BizCard", win)))
        log = self.runner.log("bizcard")
        ini = listed(log)
        present, missing = pages(log)
        self.assertEqual(missing, [])
        self.assertEqual(len(present), 3)
        self.assertEqual(ini[:6], ["[Application]", "Name=BizCard", "[Files]", "Count=3", "DoubleSide=0",
                                   f'File0="{present[0]}"'])
        self.assertEqual(ini[6:8], [f'File1="{present[1]}"', f'File2="{present[2]}"'])
        self.assertEqual(ini[8:], ["[Delete]", "Flag=1"])
        self.assertRegex(command(log), r'^"C:\\Program Files\\Other Makers\\BizCard\\BizCard.exe" '
                                       r'"/f=C:\\users\\.*\\Temp\\BizCard.Ini"$')
        self.assertEqual(self.runner.temp_files("BizCard.Ini"), [])
        self.assertEqual(self.new_jpegs(), [])

    def test_a_bizcard_that_never_takes_its_files_is_given_up_and_the_cards_stay(self):
        self.runner.behaviour("bizcard", "fail")
        self.runner.waits(signal=3)
        _, win = self.runner.folder("bizcard-kept")
        self.assertTrue(self.runner.run_job(app_job("bcr", "bizcard", win)))
        self.assertEqual(len(self.new_jpegs()), 3)
        self.assertEqual(len(self.runner.temp_files("BizCard.Ini")), 1)

    def test_bizcard_finder_is_hotcard_with_its_list_and_answer(self):
        self.runner.device(Pages=2)
        _, win = self.runner.folder("hotcard")
        self.assertTrue(self.runner.run_job(app_job("bcr", "BizCard Finder", win)))
        log = self.runner.log("hotcard")
        present, missing = pages(log)
        self.assertEqual((len(present), missing), (2, []))
        self.assertEqual(listed(log), [present[0] + "1", present[1] + "1", ""])
        self.assertRegex(command(log), r'^"C:\\Program Files\\Other Makers\\HotCard\\HotCard.exe" '
                                       r'/rean"C:\\users\\.*\\Temp\\HotCard.Ini"$')
        self.assertIn("answered", log)
        self.assertEqual(self.new_jpegs(), [])

    def test_a_hotcard_that_never_answers_is_given_up_and_the_cards_stay(self):
        self.runner.behaviour("hotcard", "silent")
        self.runner.waits(signal=3)
        _, win = self.runner.folder("hotcard-kept")
        self.assertTrue(self.runner.run_job(app_job("bcr", "hotcard", win)))
        self.assertEqual(len(self.new_jpegs()), 3)

    def test_cardiris_is_started_told_372_and_receives_one_export_per_card(self):
        self.runner.device(Pages=2)
        _, win = self.runner.folder("cardiris")
        self.assertTrue(self.runner.run_job(app_job("bcr", "cardiris", win)))
        log = self.runner.log("cardiris")
        self.assertEqual(command(log), '"C:\\Program Files\\Other Makers\\CardIris\\Cardiris.exe" CARDIRIS/DDE')
        self.assertIn("command 372", log)
        present, missing = pages(log)
        self.assertEqual((len(present), missing), (2, []))
        self.assertEqual([line for line in log if line.startswith("execute: ")],
                         [f"execute: [EXPORT]({page})" for page in present])
        self.assertEqual(self.new_jpegs(), [])

    def test_card_filing_and_mailing_programs_read_their_lists_while_the_cards_are_still_there(self):
        for application, pattern, option in (("kkyfile", r"KKYFile_\d{14}\.ini", "/caminacs"),
                                             ("kkypost", r"\d{14}\.txt", "/caminacs /r")):
            # Slow programs: the cards must outlive the start.
            self.runner.behaviour(application, "slow", 2000)
            _, win = self.runner.folder(application)
            self.assertTrue(self.runner.run_job(app_job("bcr", application, win)))
            log = self.runner.log(application)
            present, missing = pages(log)
            self.assertEqual((len(present), missing), (3, []), application)
            self.assertEqual(listed(log), present)
            folder, program = {"kkyfile": ("KKYFile", "KKYFile"), "kkypost": ("KKYPost", "KKYPost")}[application]
            self.assertRegex(command(log), rf'^"C:\\Program Files\\Other Makers\\{folder}\\{program}.exe" '
                                           rf'{option} "C:\\users\\.*\\Temp\\{pattern}"$')
            self.assertEqual(self.new_jpegs(), [], application)

    def test_di_capture_lists_the_pages_that_were_saved(self):
        self.runner.device(Pages=4, Unsaveable_Pages="2")
        self.assertTrue(self.runner.run_job("[Summary]\n1=dicapture\n[1]\nSource=4\nMode=0\n"))
        log = self.runner.log("dicapture")
        match = re.match(r'^"C:\\Program Files\\Other Makers\\DI Capture\\DICapture.exe" '
                         r'"(C:\\users\\.*\\Temp\\Ima[0-9a-f]+\.tmp)" $', command(log))
        self.assertTrue(match, command(log))
        present, missing = pages(log)
        self.assertEqual((len(present), missing), (3, []))
        entries = listed(log)
        # Profile section names match without regard to case: "Source" is "source".
        self.assertEqual(entries[:2], ["[Operation]", "DeleteSource=1"])
        self.assertEqual(entries[2].lower(), "[source]")
        self.assertEqual(entries[3:], ["count=3"] + [f"{k}=1,0,{present[k - 1]}" for k in (1, 2, 3)])
        for page in present:
            self.assertTrue(page.endswith(".bmp"), page)
            self.assertTrue(os.path.exists(linux_path(self.runner.wine, page)))

    def test_a_capture_whose_scan_fails_never_starts_di_capture(self):
        self.runner.device(Scan_Result=0)
        self.assertTrue(self.runner.run_job("[Summary]\n1=dicapture\n[1]\nSource=4\nMode=0\n"))
        self.assertEqual(self.runner.log("dicapture"), [])

    def test_cards_stay_when_the_card_program_cannot_be_reached_or_given_its_list(self):
        self.runner.waits(window=3, signal=3)
        # A CardIris that earlier jobs started would take the cards over DDE.
        self.runner.end_windows("IRIS_CardirisApplication")
        cases = (  # (name, application, what goes wrong, job accepted)
            ("cardiris-silent", "cardiris", lambda: self.runner.behaviour("cardiris", "silent"), True),
            ("cardiris-refuses", "cardiris", lambda: self.runner.behaviour("cardiris", "fail"), True),
            ("hotcard-missing", "hotcard", lambda: self.runner.program_replaced("hotcard"), True),
            ("hotcard-no-program", "hotcard", lambda: self.runner.program_replaced("hotcard", b"MZ no program"), True),
            ("hotcard-list-in-the-way", "hotcard", lambda: self.runner.in_the_way("HotCard.Ini"), True),
            ("bizcard-ini-in-the-way", "bizcard", lambda: self.runner.in_the_way("BizCard.Ini"), True),
            ("bizcard-missing", "bizcard", lambda: self.runner.program_replaced("bizcard"), False),
            ("kkyfile-no-program", "kkyfile", lambda: self.runner.program_replaced("kkyfile", b"not a program"), True),
            ("kkypost-missing", "kkypost", lambda: self.runner.program_replaced("kkypost"), False),
        )
        for name, application, trouble, accepted in cases:
            with self.subTest(name):
                with contextlib.ExitStack() as stack:
                    made = trouble()
                    if made is not None:
                        stack.enter_context(made)
                    self.assert_pages_kept(name, "bcr", application, accepted=accepted)
                self.runner.behaviour(application)
                self.runner.wine.stop_processes()
        self.runner.end_windows("IRIS_CardirisApplication")


if __name__ == "__main__":
    unittest.main()

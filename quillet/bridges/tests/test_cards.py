"""Business-card applications with their stand-ins: BizCard's ini file,
HotCard's list and answer, CardIris over DDE and the card filing and
mailing programs' lists."""
import unittest

from bridge_runner import BridgeTestCase, app_job, command, listed, pages
import harness


class CardTest(BridgeTestCase):
    prefix = "bridges-cards"
    applications = ("bizcard", "hotcard", "cardiris", "kkyfile", "kkypost")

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
        self.assertTrue(self.run_keeping(app_job("bcr", "bizcard", win), 3, "bizcard"))
        self.assertEqual(len(self.runner.temp_files("BizCard.Ini")), 1)

    def test_bizcard_finder_is_hotcard_with_its_list_and_answer(self):
        self.runner.device(Pages=2)
        # A HotCard may post its answer or send it to the listening window;
        # either is heard, and the cards then go (a missed answer waits out
        # the bound and keeps them).
        self.runner.waits(signal=10)
        for answer in ("post", "send"):
            with self.subTest(answer=answer):
                self.runner.behaviour("hotcard", Answer=answer)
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
        self.assertTrue(self.run_keeping(app_job("bcr", "hotcard", win), 3, "hotcard"))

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


if __name__ == "__main__":
    harness.main()

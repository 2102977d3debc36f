"""Cards that stay for the user when the business-card program cannot be
reached, never answers or cannot be given its list."""
import contextlib
import unittest

from bridge_runner import BridgeTestCase
import harness


class CardsKeptTest(BridgeTestCase):
    prefix = "bridges-cards-kept"
    applications = ("bizcard", "hotcard", "cardiris", "kkyfile", "kkypost")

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

    def test_bizcard_is_not_started_without_the_ini_that_names_its_cards(self):
        # With no ini of its own BizCard would take whatever ini it finds, and
        # the ini it never deletes would hold the job for the whole wait.
        with self.runner.in_the_way("BizCard.Ini"):
            self.assert_pages_kept("bizcard-ini-in-the-way", "bcr", "bizcard")
        self.assertEqual(self.runner.log("bizcard"), [], "BizCard was started")


if __name__ == "__main__":
    harness.main()

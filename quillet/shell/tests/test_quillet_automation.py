"""The automation object "Quillet.Application" created by a real client: COM
starts Quillet for it, and the object and the main window let go of each
other in either order."""
import os
import subprocess
import unittest

import harness
from harness import BIN, LineReader
from quillet_product import TITLE, installed_prefix, program


class AutomationTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = cls.enterClassContext(installed_prefix("quillet-automation"))
        # A normal start registers the class; with nothing to quit it ends at once.
        cls.wine.run(program(cls.wine), "/q")

    def tearDown(self):
        self.wine.run(program(self.wine), "/q")
        for process in self.wine.processes:
            if process.poll() is None:
                process.stdin.close()
                self.wine.wait_exit(process)
        self.wine.stop_processes()

    def client(self):
        """The probe holding a new object; its output lines."""
        probe = self.wine.start(os.path.join(BIN, "automation_probe.exe"), TITLE, stdin=subprocess.PIPE)
        out = LineReader(probe)
        self.assertEqual(out.next(timeout=90), "created 0")
        self.assertEqual(out.next(), "server found")
        return probe, out

    def tell(self, probe, command):
        probe.stdin.write(command + "\n")
        probe.stdin.flush()

    def test_com_starts_the_instance_that_serves_the_object_and_it_quits_cleanly_after_the_release(self):
        probe, out = self.client()
        self.wine.ui("wait", title=TITLE)
        self.assertEqual(self.wine.ui("list").count(TITLE), 1, "the instance COM started owns the tray")
        self.tell(probe, "release")
        self.assertEqual(out.next(), "released")
        self.wine.ui("wait", title=TITLE)
        self.wine.run(program(self.wine), "/q")
        self.tell(probe, "wait")
        self.assertEqual(out.next(timeout=90), "server exit 0")

    def test_quitting_while_a_client_holds_the_object(self):
        probe, out = self.client()
        self.wine.run(program(self.wine), "/q")
        self.tell(probe, "wait")
        self.assertEqual(out.next(timeout=90), "server exit 0")
        self.tell(probe, "release")
        self.assertEqual(out.next(), "released")
        probe.stdin.close()
        self.assertEqual(self.wine.wait_exit(probe), 0)


if __name__ == "__main__":
    harness.main()

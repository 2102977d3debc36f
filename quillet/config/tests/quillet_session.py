"""Quillet running in a test's prefix with the product installed, and its
button configuration dialog driven as a user drives it."""
from harness import wait_until
from product import PRODUCT, TITLE, manager_key, program_folder

BUTTON_LIST, APPLY, OK, CANCEL = 1000, 1006, 1, 2
BUTTON_CONFIGURATION = 32771
BUTTON_KEY = manager_key(root="HKCU") + r"\Button"


class QuilletSession:
    """Quillet running in a prefix with the product installed; the dialogs
    it shows, driven as a user does."""

    title = TITLE

    def __init__(self, wine):
        self.wine = wine
        self.exe = program_folder(wine, PRODUCT, "Quillet.exe")
        self.process = None

    def start(self, env=None, output=None):
        self.process = self.wine.start(self.exe, env=env, output=output)
        self.wine.ui("wait", title=TITLE, timeout_ms=30000)

    def stop(self):
        self.wine.run(self.exe, "/q", timeout=60)
        if self.process:
            self.wine.wait_exit(self.process)
        self.process = None

    def ui(self, command, *args, **kwargs):
        kwargs.setdefault("title", TITLE)
        return self.wine.ui(command, *args, **kwargs)

    def open(self):
        self.ui("command", id=BUTTON_CONFIGURATION)
        self.wine.ui("wait", title=TITLE, visible=True, timeout_ms=10000)

    def hidden(self):
        return not any(line.split("\t")[2] == "1" and line.split("\t")[3] == TITLE
                       for line in self.wine.ui("list").splitlines() if line.count("\t") >= 3)

    def close_with(self, button):
        self.ui("click", id=button)
        wait_until(self.hidden, timeout=10, what="the configuration dialog hidden")

    def controls(self, title=TITLE):
        """id -> (visible, enabled, text) of the window's controls."""
        found = {}
        for line in self.wine.ui("controls", title=title).splitlines():
            fields = line.split("\t")
            found.setdefault(int(fields[0]), (fields[2] == "1", fields[3] == "1", fields[4] if len(fields) > 4 else ""))
        return found

    def enabled(self, control, title=TITLE):
        return self.controls(title)[control][1]

    def listed(self):
        return self.ui("items", id=BUTTON_LIST).splitlines()

    def select(self, position):
        self.ui("itemselect", str(position), id=BUTTON_LIST)
        wait_until(lambda: self.ui("itemselected", id=BUTTON_LIST) == str(position), timeout=5,
                   what=f"button {position} selected")

    def text(self, control, title=TITLE):
        return self.wine.ui("text", title=title, id=control)

    def button_value(self, number, name):
        return self.wine.reg_get(f"{BUTTON_KEY}\\{number}", name)

"""The product as the end-to-end tests name it: registry keys and value
names, programs and files, and the product installed by the set-up program.
Kept once here, so that a test never spells a key of its own.

    from product import DEVICE, PRODUCT, installed_prefix
    wine.reg_set(DEVICE, CONNECTED, 1)"""
import os
import subprocess

from harness import BIN, Wine, to_windows_path

# Registry keys, as the harness's registry calls take them.
COMPANY_KEY = r"Software\Oskarin Corp"
COMPANY = "HKLM\\" + COMPANY_KEY
COMMON_FILES = COMPANY + r"\Common Files"
SCANNERS = COMPANY + r"\Scanners"
DRIVERS = COMPANY + r"\Drivers"
# The virtual scanner's device key (family/scanner: device_key.h).
DEVICE = COMPANY + r"\Virtual Scanner"

# The product the tests install, and the caption of its main window.
PRODUCT = "Oskarin Scanner"
TITLE = f"Button Configuration ({PRODUCT})"

# Values of the device key.
CONNECTED = "Connected"
UNCONNECTED_QUERIES = "Unconnected Queries"
LAST_SCAN_SETTINGS = "Last Scan Settings"
LAST_END_OF_SCAN = "Last End Of Scan"
# Values of "Common Files": where the service libraries are.
COMMON_LIBRARY = "Common Library"
IMAGE_LIBRARY = "Image Library"
EDGE_FILL_LIBRARY = "Edge Fill Library"
# Values of a product's settings key and of its "Quillet" key.
PRODUCT_NAME = "Product Name"
QUILLET_NAME = "Quillet Name"
BROWSE_DIALOG_CAPTION = "Browse Dialog Caption"
OUR_PDF = "Our PDF"  # below "Quillet\File Format": the PDF library

# The main window's commands: the tray menu's Exit and first Execute entry,
# and the quit request of a second start.
EXIT, EXECUTE_FIRST, QUIT = 32773, 32775, 32791
# The product's buttons, as the set-up writes them, and the tray menu in
# English as the UI driver's menu command reads it (submenus indented).
BUTTONS = ["Scan to File", "Copy", "E-mail", "Scan to PDF"]


def tray_menu(configuration, execute, buttons, utility, eject, forward, backward, exit_):
    """The tray menu as the button manager builds it: its own entries around
    the buttons under "Execute"."""
    return [configuration, execute, *[f"  {n}) {button}" for n, button in enumerate(buttons, 1)], utility,
            "-", eject, "  " + forward, "  " + backward, exit_]


TRAY_MENU = tray_menu("&Button Configuration...", "Execute", BUTTONS, "Scanner Utility...", "Eject Paper", "Forward",
                      "Backward", "&Exit")
# The virtual plug-ins' switches: below it one key a plug-in ("filing", "pdf", ...).
PLUGIN_SWITCHES = DEVICE + r"\Plug-ins"

# Programs and files of the build.
SETUP = os.path.join(BIN, "ProductSetup.exe")
VSCAN = os.path.join(BIN, "vscan.exe")
SCANHOST = os.path.join(BIN, "scanhost.exe")
IMAGE_LIBRARY_DLL = os.path.join(BIN, "ImageLib.dll")
QUILLET_EXE = "Quillet.exe"
# Stand-ins of other makers' applications (tests/standins), and where the
# set-up's /applications option installs them: one folder each below
# <Program Files>\Other Makers, with a log "<program>.log" and a behaviour
# file "<program>.ini" beside each program.
STANDINS = os.path.join(BIN, "standins")
OTHER_MAKERS = ("Program Files", "Other Makers")
STANDIN_PROGRAMS = {
    "readiris": ("Readiris", "Readiris"), "di express": ("DI Express", "HWOCR"),
    "finereader": ("FineReader", "FineReader"), "maxreader": ("MaxReader", "MaxReader"),
    "thocr": ("THOCR", "THOCR"), "bizcard": ("BizCard", "BizCard"), "cardiris": ("CardIris", "Cardiris"),
    "hotcard": ("HotCard", "HotCard"), "kkyfile": ("KKYFile", "KKYFile"), "kkypost": ("KKYPost", "KKYPost"),
    "dicapture": ("DI Capture", "DICapture"),
}
# The entries of the set-up's application lists: (list, k) of "<list>\OCR Application\<k>".
APPLICATION_ENTRIES = {
    "readiris": ("ocr", 1), "di express": ("ocr", 2), "finereader": ("ocr", 3), "maxreader": ("ocr", 4),
    "thocr": ("ocr", 5), "bizcard": ("bcr", 1), "cardiris": ("bcr", 2), "hotcard": ("bcr", 3),
    "kkyfile": ("bcr", 4), "kkypost": ("bcr", 5),
}
PMDATA_LOG = "PMDATA.log"  # beside the button manager, where MaxReader's data library lies
# Below the manager key: the bounds of the waits for those applications, in seconds.
APPLICATION_WAITS = "Application Waits"
TALLYVANE_EXE = "Tallyvane.exe"


def title(product=PRODUCT):
    """The caption of the main window of Quillet for a product."""
    return f"Button Configuration ({product})"


def settings_key(product=PRODUCT, root="HKLM"):
    """A product's settings key; root "HKCU" for the user's copy."""
    return f"{root}\\{COMPANY_KEY}\\Scanners\\{product}"


def manager_key(product=PRODUCT, root="HKLM"):
    """The button manager's key of a product."""
    return settings_key(product, root) + r"\Quillet"


# The user's copy of the button manager's key, which the program reads.
USER_MANAGER = manager_key(root="HKCU")


def program_folder(wine, product=PRODUCT, *parts):
    """Where the set-up installs a product's programs, in the prefix (a Linux path)."""
    return wine.drive_c("Program Files", "Oskarin", product, *parts)


def stop_quillet(wine, product=PRODUCT):
    """Quits the installed button manager as a second start with /q does, waits
    for the started programs to end and ends the ones that do not."""
    wine.run(program_folder(wine, product, "Quillet.exe"), "/q", timeout=60)
    for process in wine.processes:
        if process.poll() is None:
            wine.wait_exit(process)
    wine.stop_processes()


def install_product(wine, product=PRODUCT, from_build=True, applications=False):
    """Installs a product with the set-up program, from the build's programs
    (from_build) or from the set-up's own folder; with the stand-ins of other
    makers' applications (applications)."""
    args = ["install", "/product", product] + (["/source", to_windows_path(BIN)] if from_build else [])
    if applications:
        args += ["/applications", to_windows_path(STANDINS)]
    result = wine.run(SETUP, *args)
    if result.returncode != 0:
        raise AssertionError(f"installing {product} failed: {result.stdout}{result.stderr}")


def standin_file(wine, application, extension):
    """The Linux path of a stand-in's file beside its program in the prefix:
    extension "log" (what it received) or "ini" (how it behaves)."""
    folder, program = STANDIN_PROGRAMS[application]
    return wine.drive_c(*OTHER_MAKERS, folder, f"{program}.{extension}")


def installed_prefix(name, product=PRODUCT, applications=False):
    """A fresh prefix with the product installed and the virtual scanner
    connected; nothing is left running when this fails. A context manager
    as Wine is."""
    wine = Wine.fresh(name)
    try:
        install_product(wine, product, applications=applications)
        wine.reg_set(DEVICE, CONNECTED, 1)
    except BaseException:
        wine.shutdown()
        raise
    return wine


class ButtonJobs:
    """A prefix with the product installed, where button jobs run as a
    user's shortcut starts them: "Quillet.exe /B n "<job file>"". A context
    manager: leaving it ends the prefix."""

    job_seconds = 60  # how long a job may take to end

    def __init__(self, wine):
        self.wine = wine
        try:
            os.makedirs(wine.drive_c("scan jobs"), exist_ok=True)
        except BaseException:
            wine.shutdown()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.shutdown()
        return False

    def shutdown(self):
        self.wine.shutdown()

    def device(self, **values):
        """Values of the virtual scanner's device key ("Scan_Result" is "Scan Result")."""
        for name, value in values.items():
            self.wine.reg_set(DEVICE, name.replace("_", " "), value)

    def program_folder(self, *parts):
        return program_folder(self.wine, PRODUCT, *parts)

    def folder(self, name):
        """An empty output folder in the prefix: (Linux path, Windows path)."""
        path = self.wine.drive_c("out", name)
        subprocess.run(["rm", "-rf", path], check=True)
        return path, "C:\\out\\" + name

    def write_job(self, text, name="job.ini"):
        with open(self.wine.drive_c("scan jobs", name), "w", newline="\r\n") as job:
            job.write(text)
        # The space makes the command line carry the path in double quotes,
        # as a shortcut to a job does.
        return "C:\\scan jobs\\" + name

    def start_button(self, button, job_file, env=None):
        return self.wine.start(self.program_folder(QUILLET_EXE), "/B", str(button), job_file, env=env)

    def finish(self, process, timeout=None):
        """Waits for the job to end: the program then goes on as the tray
        instance (its hidden main window appears) or exits. True when it went on."""
        if not self.wine.wait_window_or_exit(process, TITLE, timeout or self.job_seconds):
            return False
        self.quit()
        self.wine.wait_exit(process)
        return True

    def quit(self):
        self.wine.run(self.program_folder(QUILLET_EXE), "/q", timeout=60)

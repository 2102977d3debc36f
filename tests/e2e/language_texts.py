"""What the programs show in each language the set-up installs, and how a
test reads it as a user sees it: the texts of the tray menu, the quit
question, a monitor page and the help files, the translated files against the
ones they came from, the tray menu read through the UI driver."""
import filecmp
import os

from product import PRODUCT, TRAY_MENU, program_folder, tray_menu

WM_RBUTTONUP = 0x205
MENU_KEY_ESCAPE = 0x1B


ENGLISH = dict(
    folder=None,
    title="Button Configuration (%s)",
    menu=TRAY_MENU,
    quit=["Quillet", "Do you want to quit Quillet?",
          "The scanner buttons will not work until it is started again."],
    tabs=["Reflection", "ADF"],
    page=["Total page count :", "sheets", "Maintenance", "Count at present :", "&Reset",
          "Propose to maintain the count :", "Status :"],
    alarm="Scan Counter Alarm!",
    tooltip="Scanner ready!",
    help={"Quillet.chm": "Quillet Help", "Tallyvane.chm": "Tallyvane Help"},
)
LANGUAGES = {
    "0407": dict(
        folder="de",
        title="Tastenbelegung (%s)",
        menu=tray_menu("&Tastenbelegung...", "Ausführen", ["In Datei scannen", "Kopieren", "E-Mail", "In PDF scannen"],
                  "Scanner-Dienstprogramm...", "Papier auswerfen", "Nach vorne", "Nach hinten", "&Beenden"),
        quit=["Quillet", "Möchten Sie Quillet beenden?",
              "Die Scannertasten funktionieren erst wieder, wenn das Programm erneut gestartet wird."],
        tabs=["Auflicht", "Vorlageneinzug"],
        page=["Seiten insgesamt:", "Blatt", "Wartung", "Aktueller Stand:", "&Zurücksetzen", "Wartung empfohlen bei:",
              "Status:"],
        alarm="Scanzähler: Wartung fällig!",
        tooltip="Scanner bereit!",
        help={"Quillet.chm": "Quillet-Hilfe", "Tallyvane.chm": "Tallyvane-Hilfe"},
    ),
    "040c": dict(
        folder="fr",
        title="Configuration des boutons (%s)",
        menu=tray_menu("&Configuration des boutons...", "Exécuter",
                  ["Numériser vers un fichier", "Copier", "E-mail", "Numériser en PDF"], "Utilitaire du scanner...",
                  "Éjecter le papier", "Vers l'avant", "Vers l'arrière", "&Quitter"),
        quit=["Quillet", "Voulez-vous quitter Quillet ?",
              "Les boutons du scanner resteront sans effet tant que le programme n'aura pas été redémarré."],
        tabs=["Réflexion", "Chargeur automatique"],
        page=["Nombre total de pages :", "feuilles", "Entretien", "Compteur actuel :", "&Réinitialiser",
              "Entretien conseillé à :", "État :"],
        alarm="Compteur de numérisation : entretien requis !",
        tooltip="Scanner prêt !",
        help={"Quillet.chm": "Aide de Quillet", "Tallyvane.chm": "Aide de Tallyvane"},
    ),
    "0409": ENGLISH,
    "0410": ENGLISH,  # Italian: nothing is translated, English stands in for all of it
}
# The programs' files that come in a language: (program folder name, build folder prefix).
LANGUAGE_FILES = {"QuilletRes.dll": "quillet", "Quillet.chm": "quillet", "TallyvaneRes.dll": "tallyvane",
                  "Tallyvane.chm": "tallyvane"}


def check_language_files(test, wine, texts, source):
    """The installed resource libraries and help files are the language's
    ones from `source` (the build's bin or the CD's Utilities folder)."""
    for name, program in LANGUAGE_FILES.items():
        installed = program_folder(wine, PRODUCT, name)
        if texts["folder"]:
            translated = os.path.join(source, f"{program}-{texts['folder']}", name)
            test.assertTrue(filecmp.cmp(installed, translated, shallow=False), f"{name} is the translated one")
        elif name.endswith(".dll"):
            test.assertFalse(os.path.exists(installed), f"no {name}: the program's own English resources")
        else:
            test.assertTrue(filecmp.cmp(installed, os.path.join(source, name), shallow=False), f"{name} in English")
        if name.endswith(".chm"):
            # The help's title lies uncompressed in the file's system data.
            with open(installed, "rb") as chm:
                title = texts["help"][name]
                test.assertTrue(title.encode("cp1252") in chm.read(), f"{name} is not titled {title}")


def read_tray_menu(wine, title):
    """The tray icon's menu, opened by a right click and closed with Escape."""
    wine.ui("post", PRODUCT, "0", str(WM_RBUTTONUP), title=title)
    wine.ui("wait", cls="#32768", visible=True)
    entries = wine.ui("menu", cls="#32768", visible=True).split("\n")
    wine.ui("key", str(MENU_KEY_ESCAPE), cls="#32768", visible=True)
    wine.ui("gone", cls="#32768", visible=True)
    return entries

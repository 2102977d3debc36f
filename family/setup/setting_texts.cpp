// German and French texts in code page 1252.
#include "family/setup/setting_texts.h"

namespace {

// The initialisers go by position: button and template texts must stand in the order of kButtons
// and kTemplates. An entry left out at the end would be a null pointer.
const SettingTexts kEnglish = {
    {"Scan to File", "Copy", "E-mail", "Scan to PDF"},
    {"Copy", "Filing", "PDF", "E-mail", "FTP", "Custom", "DI Capture", "OCR", "Business Card"},
    ": scans with the scanner's settings of this button",
    "Select the folder for the scanned pages",
    "Scanner ready!",
    "Scanner not found!",
};

// The octal escapes give the code page 1252 bytes whatever the encoding of the source; \344 is
// a-umlaut.
const SettingTexts kGerman = {
    {"In Datei scannen", "Kopieren", "E-Mail", "In PDF scannen"},
    {"Kopieren", "Ablage", "PDF", "E-Mail", "FTP", "Benutzerdefiniert", "DI Capture", "Texterkennung",
     "Visitenkarte"},
    ": scannt mit den Scannereinstellungen dieser Taste",
    "W\344hlen Sie den Ordner f\374r die gescannten Seiten",
    "Scanner bereit!",
    "Kein Scanner gefunden!",
};

// The description begins with a space, as French sets one before a colon: "Copie : ...".
const SettingTexts kFrench = {
    {"Num\351riser vers un fichier", "Copier", "E-mail", "Num\351riser en PDF"},
    {"Copie", "Classement", "PDF", "E-mail", "FTP", "Personnalis\351", "DI Capture", "OCR", "Carte de visite"},
    " : num\351rise avec les r\351glages du scanner propres \340 ce bouton",
    "S\351lectionnez le dossier des pages num\351ris\351es",
    "Scanner pr\352t !",
    "Scanner introuvable !",
};

} // namespace

// The reference is to a constant that lives as long as the program. Swiss German, 0x0807, gets the
// German texts.
const SettingTexts& SettingTextsFor(LANGID language) {
    switch (PRIMARYLANGID(language)) {
    case LANG_GERMAN: return kGerman;
    case LANG_FRENCH: return kFrench;
    default: return kEnglish;
    }
}

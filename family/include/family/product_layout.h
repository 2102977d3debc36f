// What the product set-up installs into a product's settings key and program
// folder, for the components that read it (button manager, monitor, plug-ins,
// tests). The value names are the programs'; the choices below are ours.
#pragma once

namespace product_layout {

// Value "Quillet Name" of the product key: the manager key's name.
constexpr char kQuilletName[] = "Quillet";
// The monitor's key below the product key.
constexpr char kTallyvaneKey[] = "Tallyvane";
// DWORD of the product key in HKLM: the language (LANGID) the set-up was told
// to install; TovMsg speaks it. Missing: the user's language.
constexpr char kLanguageValue[] = "Language";

// One template per job kind. The template key below the manager
// key is named after the kind (the export writes that path as the
// job kind); "DLL", "Icon" and "Disable Icon" are files of the program folder.
struct Template {
    const char* kind;
    const char* name;
    const char* dll;
    const char* icon;
    const char* disableIcon;
};
constexpr Template kTemplates[] = {
    {"copy", "Copy", "UtilCopy.dll", "Copy.ico", "CopyDisable.ico"},
    {"filing", "Filing", "UtilFiling.dll", "Filing.ico", "FilingDisable.ico"},
    {"pdf", "PDF", "UtilPdf.dll", "Pdf.ico", "PdfDisable.ico"},
    {"e-mail", "E-mail", "UtilMail.dll", "Mail.ico", "MailDisable.ico"},
    {"ftp", "FTP", "UtilFtp.dll", "Ftp.ico", "FtpDisable.ico"},
    {"custom", "Custom", "UtilCustom.dll", "Custom.ico", "CustomDisable.ico"},
    {"dicapture", "DI Capture", "UtilCapture.dll", "Capture.ico", "CaptureDisable.ico"},
    {"ocr", "OCR", "UtilOcr.dll", "Ocr.ico", "OcrDisable.ico"},
    {"bcr", "Business Card", "UtilCard.dll", "Card.ico", "CardDisable.ico"},
};
constexpr int kTemplateCount = sizeof kTemplates / sizeof kTemplates[0];

// The scanner's buttons: "Application Type" is the 1-based template number.
struct Button {
    const char* text;
    int applicationType;
    int characteristic; // 1: the user may change the template
    int textEditable;
};
constexpr Button kButtons[] = {
    {"Scan to File", 2, 1, 1},
    {"Copy", 1, 1, 1},
    {"E-mail", 4, 1, 1},
    {"Scan to PDF", 3, 1, 1},
};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];
constexpr int kIconSize = 32;

// "File Format" below the manager key: value i = "code,description"; the
// job file's "Format" is the 1-based entry number.
constexpr const char* kFileFormats[9] = {
    "1,Windows Bitmap (*.bmp)",
    "2,JPEG File (*.jpg)",
    "3,Tagged Image File Format (*.tif)",
    "5,Portable Network Graphics (*.png)",
    "6,Image Only PDF (*.pdf)",
    "11,Multi-Page Tagged Image File Format (*.tif)",
    "4,Compressed Tagged Image File Format (*.tif)",
    "12,Compressed Multi-Page Tagged Image File Format (*.tif)",
    "13,Searchable PDF (*.pdf)",
};
enum FormatEntry { kEntryBmp = 1, kEntryJpeg = 2, kEntryTiff = 3, kEntryPng = 4, kEntryPdf = 5, kEntryMultiTiff = 6 };

// The PDF library of "Our PDF", in the program folder.
constexpr char kPdfLibrary[] = "PdfLib.dll";

// Files of the program folder the set-up copies when the build has them.
constexpr const char* kProgramFiles[] = {
    "Quillet.exe", "Tallyvane.exe", "QuilletRes.dll", "TallyvaneRes.dll", "Scan.dll", "ScanAdvanced.dll",
    "vscan.exe", "PrnDriver.dll", "PdfLib.dll", "TovMsg.dll", "EncryptPdf.dll", "Quillet.chm", "Tallyvane.chm",
};
// Icons the set-up draws into the program folder.
constexpr const char* kStateIcons[] = {"Connect.ico", "Disconnect.ico", "left.ico", "RIGHT.ico"};

// Resolutions offered (manager key "Resolution", values "1" ... in order).
constexpr int kResolutions[] = {75, 100, 150, 200, 240, 300, 400, 600};
// Blank-page sensitivity levels (product key "Remove Blank Page\Color", "\Gray", "\BW").
constexpr int kBlankPageLevels = 15;

} // namespace product_layout

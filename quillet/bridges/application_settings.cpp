// The button's private settings of its application, and the bounds of the
// waits for other makers' programs.
#include "framework/reg_ext.h"
#include "quillet/bridges/application_setup.h"

namespace {
void ReadDocumentSplitting(const CProfile& jobFile, const CString& section, ApplicationSettings& s) {
    s.pageSingleFile = jobFile.GetInt(section, "Page Single File", 0);
    s.pagesToFile = jobFile.GetInt(section, "PagesToFile", 1);
}

// "Primary Language" of DI Express carries a two-character code before the
// language's name.
CString DiExpressLanguage(const CString& value) {
    const CString name = value.GetLength() > 2 ? value.Mid(2) : CString();
    return name.IsEmpty() ? CString("english(HW)") : name;
}
} // namespace

void ReadApplicationSettings(const CString& name, const CProfile& jobFile, const CString& section,
                             const DetectedApplication& detected, ApplicationSettings& s) {
    s = ApplicationSettings();
    if (name == "di express") {
        ReadDocumentSplitting(jobFile, section, s);
        s.format = jobFile.GetInt(section, "Format", 0);
        s.pdfQuality = jobFile.GetInt(section, "PDF Quality", 0);
        s.autoDeskew = jobFile.GetInt(section, "Auto Deskew", 0);
        s.autoRotate = jobFile.GetInt(section, "Auto Rotate", 0);
        s.sendTo = jobFile.GetString(section, "Send To", "");
        s.showOptionsDialog = jobFile.GetInt(section, "Show Options Dialog", 1);
        s.language = DiExpressLanguage(jobFile.GetString(section, "Primary Language", ""));
    } else if (name == "finereader") {
        s.format = jobFile.GetInt(section, "Format", 1);
        s.sendTo = jobFile.GetString(section, "Send To", "");
        s.showOptionsDialog = jobFile.GetInt(section, "Show Options Dialog", 1);
        ReadDocumentSplitting(jobFile, section, s);
        s.inputKind = detected.acceptInputFileFormat;
    } else if (name == "maxreader") {
        s.format = jobFile.GetInt(section, "Format", 0);
        s.sendTo = jobFile.GetString(section, "Send To", "");
        ReadDocumentSplitting(jobFile, section, s);
    } else if (name == "readiris") {
        ReadDocumentSplitting(jobFile, section, s);
        s.format = jobFile.GetInt(section, "Format", 0);
        s.sendTo = jobFile.GetString(section, "Send To", "");
        s.detectOrientation = jobFile.GetInt(section, "Detect Paper Orientation", 0);
        s.paperDeskew = jobFile.GetInt(section, "Paper Deskew", 0);
        s.numericOnly = jobFile.GetInt(section, "Numeric Text Only", 0);
        s.primaryLanguage = jobFile.GetInt(section, "Primary Language", 0);
        s.secondaryLanguage = jobFile.GetInt(section, "Secondary Language", 0);
    } else if (name == "thocr") {
        s.format = jobFile.GetInt(section, "Format", 0);
        s.sendTo = jobFile.GetString(section, "Send To", "");
    }
}

PeerBounds ReadPeerBounds(HKEY managerKey) {
    PeerBounds bounds;
    CRegExt waits;
    if (!managerKey || !waits.OpenReadOnly(managerKey, "Application Waits"))
        return bounds;
    // Seconds; at most a day, so that the milliseconds fit.
    const auto read = [&waits](const char* name, DWORD& ms) {
        DWORD seconds = 0;
        if (waits.QueryDWORD(name, seconds) && seconds <= 86400)
            ms = seconds * 1000;
    };
    read("Window Seconds", bounds.windowMs);
    read("Signal Seconds", bounds.signalMs);
    read("Program Seconds", bounds.programMs);
    return bounds;
}

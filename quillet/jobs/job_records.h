// The settings records a job reads from its job file.
#pragma once
#include <windows.h>

#include <cstdint>

#include "family/image_record.h"
#include "framework/string.h"

// What start-up hands the job engine: the button's section and the names of
// its paper source and colour mode.
struct JobInputs {
    CString section;     // the button number in decimal
    int sourceIndex = 0; // "Source" of the button's section
    int modeIndex = 0;   // "Mode" of the button's section
    CString sourceName;  // "Reflection", "Positive", ... ("Color" for source 0)
    CString modeName;    // "Color", "Gray" or "BW"
};

// What the Image Library's save receives, followed by the current file name.
struct JobSaveOptions {
    ImageSaveOptions options;
    char fileName[MAX_PATH];
};

struct FormatSettings {
    int formatCode = 2; // JPEG when the format table has no entry for "Format"
    int tiffQuality = 75;
    int jpegQuality = 75;
    int pdfSingleFile = 0;
    int pages2Pdf = 1;
};

struct NamingRules {
    int dateAndTime = 1;
    int localeFormat = 1; // 2 minus "Prefix Type"
    int timeFormat = 0;
    int separator = 1;
    int hourStyle = 1;
    CString prefix;
    int serialNumber = 0;
    int pad = 2;
    int overwriteProtection = 1;
    int confirmPrefix = 0;
    int launchProgram = 0;
};

// Thresholds of the blank-page sensitivity levels.
constexpr int kMaxBlankPageLevels = 20;
struct BlankPageLevels {
    uint16_t count = 0;
    uint16_t selected = 0;
    int32_t levels[kMaxBlankPageLevels][3] = {}; // colour, gray, black and white
};

struct PrinterValues {
    CString printerName;
    CString driverName;
    CString portName;
    int copies = 1;
    int centerOnPage = 0;
    int fitInPage = 0;
    int scale = 100;
};

struct MailValues {
    CString mailFolder;
};

struct ProgramValues {
    int applicationIndex = 0;
    CString exePathname;
    CString commandLine;
    int launchOnly = 0;
};

struct FtpValues {
    CString hostName;
    CString remoteFolder;
    CString username;
    CString password; // as stored in the job file
    int port = 21;
    int passive = 0;
    int anonymous = 0;
    int deleteFile = 0;
    int transfer = 0;
};

// What a job knows of the application it hands its pages to: the installed
// program found in the registry, the button's private settings and how long
// the bridges wait for the program.
#pragma once
#include <windows.h>

#include "framework/profile.h"
#include "framework/string.h"

// Readiris's settings for PDF output, from the entry's "--Default\PDF".
struct ReadirisPdfOptions {
    int outputStyle = 0;
    int retainTextColor = 1;
    int retainDpi = 1;
    int maxDpi = 300;
    int reduceColorToBw = 1;
    int quality = 8;
    int createBookmark = 1;
};

struct DetectedApplication {
    CString programPath;
    // FineReader.
    int supportPdf = 0;
    int supportLanguage = 0;
    int supportOptionsDialog = 0;
    int acceptInputFileFormat = 0;
    CString languageName;
    // Readiris.
    int version10 = 0;
    int delaySeconds = 0;
    ReadirisPdfOptions pdf;
};

// The button's private settings of its application (section
// n "\OCR Application\" k "\Private").
struct ApplicationSettings {
    int inputKind = 2; // 1 or 4 TIFF (4: one multi-page file a document), 2 JPEG, 3 PNG, other BMP
    int pageSingleFile = 0;
    int pagesToFile = 0;
    int format = 0;
    CString sendTo;
    // DI Express.
    int pdfQuality = 0;
    int autoDeskew = 0;
    int autoRotate = 0;
    int showOptionsDialog = 1;
    CString language; // DI Express's "-L" value
    // Readiris.
    int detectOrientation = 0;
    int paperDeskew = 0;
    int numericOnly = 0;
    int primaryLanguage = 0;
    int secondaryLanguage = 0;
};

// How long the bridges wait for a program of another maker, in
// milliseconds. Each runs out rather than hang the button manager.
struct PeerBounds {
    DWORD windowMs = 30000;   // a started program's window to appear
    DWORD signalMs = 120000;  // a card program to take its files or end
    DWORD programMs = 900000; // an OCR program to finish its document
};
// The bounds, from the manager key's "Application Waits" (seconds) where set.
PeerBounds ReadPeerBounds(HKEY managerKey);

// Everything the set-up of an application job found.
struct ApplicationSetup {
    CString name;
    CString entryKey; // below the manager key
    DetectedApplication detected;
    ApplicationSettings settings;
    int launch = 0;         // "Launch Export Application"
    CString programFolder;  // the button manager's folder, with a final backslash
    PeerBounds bounds;
};

// The entry of `name` in kind's application list below the manager key:
// its number k, or 0 when the list has no such entry.
int FindApplicationEntry(HKEY managerKey, const char* kind, const CString& name);

// Runs the application's detection on its entry key; 0: not installed.
int DetectApplication(const CString& name, HKEY managerKey, const CString& entryKey, const CProfile& jobFile,
                      DetectedApplication& detected);

// Reads the private settings of the application from the job file.
void ReadApplicationSettings(const CString& name, const CProfile& jobFile, const CString& privateSection,
                             const DetectedApplication& detected, ApplicationSettings& settings);

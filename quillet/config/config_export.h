// "Export to ini": every listed button's settings written into one job file,
// which `Quillet.exe /B n` then runs without the plug-ins. The file is made by
// the same writer the plug-ins use for their own job files.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "family/shared_settings.h"
#include "framework/string.h"

// The job file's name in the program folder.
constexpr char kExportFileName[] = "Quillet.ini";

struct ExportedButton {
    int number;               // the button key's number
    CString templateKeyPath;  // below the manager key; the job kind of the run from ini
};

// What the user sees while the export runs.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void Step(const char* text, int percent) = 0;
    // The export ran to its end: the final text at 100 percent.
    virtual void Completed(const char* text) = 0;
};

// The percentage shown once button `index` (0-based) of `count` is written.
int ExportPercent(int index, int count);

// Message 29 with the job file's path for its "%s". The text comes from the
// message library: only its first "%s" is replaced, nothing in it is taken
// as a format.
CString ExportStepText(const CString& message, const CString& path);

struct ExportRequest {
    CString path;            // the job file, replaced
    CString managerKeyPath;  // HKCU
    std::vector<ExportedButton> buttons;
    CString stepMessage;     // message 29
};

// How the export tells the user why it stopped.
struct ExportReports {
    std::function<void()> cannotWrite;                // the file cannot be written
    std::function<void(int button)> unprotectedSecret; // a button's password would not be protected
};

// Writes the job file. When it cannot be written, or a button's secret cannot
// be protected (it is never written in clear, nor left out as if empty), one
// report is made, the export stops without claiming completion and what was
// written goes (a job file that names fewer buttons than it says, or a button
// without its password, would run the wrong settings); false then.
bool ExportConfiguration(const ExportRequest& request, ExportProgress& progress, const ExportReports& reports);

// The progress window of the message library (its text is message 28);
// closed when the object goes. Without the library nothing is shown.
std::unique_ptr<ExportProgress> OpenTovMsgProgress(const SharedSettings& settings, HWND owner);

// The whole export as the dialog's button runs it: the program folder's job
// file for these buttons, the progress window owned by `owner` and the
// message box when the file cannot be written.
bool ExportToIni(const SharedSettings& settings, HWND owner, const std::vector<ExportedButton>& buttons);

#include "ini_run.h"

#include "family/shared_settings.h"
#include "framework/app.h"
#include "jobs/scan_job.h"
#include "tovmsg_messages.h"

namespace {
constexpr int kMessageNoJobFile = 30;

// Names of the button's paper source and colour mode; values outside the
// lists take the first name.
const char* SourceName(int source) {
    static const char* const kNames[] = {"Color", "Reflection", "Positive", "Negative", "ADF", "Sheetfed",
                                         "Auto Source"};
    return source >= 0 && source < 7 ? kNames[source] : kNames[0];
}

const char* ModeName(int mode) {
    static const char* const kNames[] = {"Color", "Gray", "BW", "Color"};
    return mode >= 0 && mode < 4 ? kNames[mode] : kNames[0];
}
} // namespace

bool RunJobFromIni(int button, const CString& iniPath, SharedSettings& settings) {
    CString path = iniPath.IsEmpty() ? settings.programFolder + "Quillet.ini" : iniPath;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        CString text = TovMessageText(settings.tovMsgTable, kMessageNoJobFile);
        text.Replace("%1", path);
        ShowTovMessage(settings.tovMsgTable, nullptr, kMessageNoJobFile, text, settings.quilletName, MB_ICONHAND,
                       settings.appIcon);
        return false;
    }
    // Every setting of the job comes from the job file from here on.
    CProfile& profile = CApp::Get()->Profile();
    profile.SetPath(path);

    JobInputs inputs;
    inputs.section.Format("%d", button);
    inputs.sourceIndex = profile.GetInt(inputs.section, "Source", 0);
    inputs.modeIndex = profile.GetInt(inputs.section, "Mode", 0);
    inputs.sourceName = SourceName(inputs.sourceIndex);
    inputs.modeName = ModeName(inputs.modeIndex);
    const CString kind = profile.GetString("Summary", inputs.section, "");
    if (kind.IsEmpty())
        return false;

    ScanJob job(settings, inputs);
    if (!job.LoadJobSettings(kind))
        return false;
    job.LoadScanSettings();
    job.RunJob(kind);
    return true;
}

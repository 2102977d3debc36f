#include "quillet/jobs/ini_run.h"

#include <windows.h>

#include "framework/paths.h"
#include "framework/profile.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/jobs/scan_job.h"

namespace {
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

CString JobFilePath(const CString& iniPath, const CString& programFolder) {
    if (iniPath.IsEmpty())
        return programFolder + "Quillet.ini";
    // The profile functions look for a bare name in the Windows folder; the
    // user meant the current folder, where the file was checked.
    char full[MAX_PATH + 1] = "";
    const DWORD length = GetFullPathNameA(iniPath, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return full;
}

bool RunJobFromIni(int button, const CString& iniPath, SharedSettings& settings, TempPageNames& tempNames,
                   JobApplications* applications) {
    const CString path = JobFilePath(iniPath, settings.programFolder);
    // A folder of that name is no job file: the profile functions would read
    // nothing from it and the start would end without a word.
    if (path.IsEmpty() || !FileExists(path)) {
        ShowQuilletMessage(settings, nullptr, QuilletMessage::kNoJobFile, MB_ICONHAND,
                           path.IsEmpty() ? iniPath.c_str() : path.c_str());
        return false;
    }
    const CProfile jobFile(path);

    JobInputs inputs;
    inputs.section.Format("%d", button);
    inputs.sourceIndex = jobFile.GetInt(inputs.section, "Source", 0);
    inputs.modeIndex = jobFile.GetInt(inputs.section, "Mode", 0);
    inputs.sourceName = SourceName(inputs.sourceIndex);
    inputs.modeName = ModeName(inputs.modeIndex);
    const CString kind = jobFile.GetString("Summary", inputs.section, "");
    if (kind.IsEmpty()) {
        // A job file of other buttons, or one edited by hand: the user must
        // hear why the button did nothing.
        CString text = TovMessageText(settings.tovMsgTable, QuilletMessage::kNoButtonJob);
        text.Replace("%1", path);
        text.Replace("%2", inputs.section);
        ShowTovMessage(settings.tovMsgTable, nullptr, QuilletMessage::kNoButtonJob, text, settings.quilletName,
                       MB_ICONHAND, settings.appIcon);
        return false;
    }

    ScanJob job(settings, jobFile, inputs, tempNames, applications);
    if (!job.LoadJobSettings(kind))
        return false;
    job.LoadScanSettings();
    job.RunJob(kind);
    return true;
}

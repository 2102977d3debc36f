#include "ini_run.h"

#include "family/shared_settings.h"
#include "framework/app.h"
#include "tovmsg_messages.h"

bool RunJobFromIni(int /*button*/, const CString& iniPath, SharedSettings& settings) {
    CString path = iniPath.IsEmpty() ? settings.programFolder + "Quillet.ini" : iniPath;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        CString text = TovMessageText(settings.tovMsgTable, 30);
        text.Replace("%1", path);
        ShowTovMessage(settings.tovMsgTable, nullptr, 30, text, settings.quilletName, MB_ICONHAND, settings.appIcon);
        return false;
    }
    // Every setting of the job comes from the job file from here on.
    CApp::Get()->SetProfilePath(path);
    // The job engine is not part of this program yet: no job kind can run,
    // so the run reports failure and the program ends.
    return false;
}

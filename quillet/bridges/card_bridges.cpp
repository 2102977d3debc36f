// Business-card programs: BizCard through an ini file it deletes once it has
// the files, HotCard through a list file and a registered message back, and
// the card filing and mailing programs through list files.
#include <windows.h>

#include "framework/process_waits.h"
#include "framework/profile.h"
#include "quillet/bridges/hand_over.h"
#include "quillet/bridges/list_files.h"

namespace {
constexpr DWORD kBizCardFirstLookMs = 1000;
constexpr DWORD kBizCardLookMs = 500;
constexpr DWORD kHotCardLookMs = 50;

// Starts a card program with a list file and, since it reads the files later
// while the run deletes them when the bridge returns, waits (bounded) for it
// to end; one that ends with a failure code did not take the cards.
HandOver RunWithList(const ApplicationSetup& setup, const CStringArray& inputs, const CString& listName,
                     const char* pattern) {
    const CString list = TempFolder() + listName;
    if (!WriteNewFile(list, PathLines(inputs)))
        return HandOver::kKeepInputs;
    CString commandLine;
    commandLine.Format(pattern, setup.detected.programPath.c_str(), list.c_str());
    StartedProcess started = StartCommandLine(commandLine);
    if (!started.started)
        return HandOver::kKeepInputs;
    DWORD code = 1;
    const bool took = WaitForProcessEndWithin(started.process, setup.bounds.signalMs) &&
                      GetExitCodeProcess(started.process.get(), &code) && code == 0;
    return took ? HandOver::kDone : HandOver::kKeepInputs;
}
} // namespace

HandOver BizCardBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray&, int) {
    const CString ini = TempFolder() + "BizCard.Ini";
    const CProfile profile(ini);
    DeleteFileA(ini);
    // BizCard would read an ini it was not given, or none, and the ini it
    // never deletes would hold the job for the whole wait: the cards stay.
    bool written = profile.WriteString("Application", "Name", "BizCard") &&
                   profile.WriteInt("Files", "Count", inputs.GetSize()) &&
                   profile.WriteString("Files", "DoubleSide", "0") && profile.WriteString("Delete", "Flag", "1");
    for (int i = 0; written && i < inputs.GetSize(); ++i) {
        char key[16];
        wsprintfA(key, "File%d", i);
        CString quoted;
        quoted.Format("\"%s\"", inputs[i].c_str());
        written = profile.WriteString("Files", key, quoted);
    }
    if (!written)
        return HandOver::kKeepInputs;
    CString commandLine;
    commandLine.Format("\"%s\" \"/f=%s\"", setup.detected.programPath.c_str(), ini.c_str());
    StartedProcess started = StartCommandLine(commandLine);
    if (!started.started)
        return HandOver::kKeepInputs;
    SleepPumping(kBizCardFirstLookMs);
    return WaitForFileGone(ini, setup.bounds.signalMs, kBizCardLookMs) ? HandOver::kDone : HandOver::kKeepInputs;
}

HandOver HotCardBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray&, int) {
    const CString list = TempFolder() + "HotCard.Ini";
    CString text;
    for (int i = 0; i < inputs.GetSize(); ++i)
        text += inputs[i] + "1\r\n";
    text += "\r\n";
    // A list that cannot be written does not stop the program's start, but
    // HotCard then never had the cards: they stay.
    const bool listed = WriteNewFile(list, text);
    const UINT answer = RegisterWindowMessageA("BCR_COMMANDLINE_MSG");
    MessageListener listener(answer);
    CString commandLine;
    commandLine.Format("\"%s\" /r%can\"%s\"", setup.detected.programPath.c_str(), 'e', list.c_str());
    StartedProcess started = StartCommandLine(commandLine);
    if (!started.started || !answer)
        return HandOver::kKeepInputs;
    const bool answered = listener.WaitWithin(setup.bounds.signalMs, kHotCardLookMs);
    return answered && listed ? HandOver::kDone : HandOver::kKeepInputs;
}

HandOver KkyFileBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray&, int) {
    return RunWithList(setup, inputs, "KKYFile_" + LocalTimeStamp() + ".ini", "\"%s\" /caminacs \"%s\"");
}

HandOver KkyPostBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray&, int) {
    return RunWithList(setup, inputs, LocalTimeStamp() + ".txt", "\"%s\" /caminacs /r \"%s\"");
}

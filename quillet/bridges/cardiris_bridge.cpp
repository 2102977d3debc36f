// CardIris: one DDE conversation per card image, starting the program when
// it does not answer.
#include <windows.h>

#include "framework/process_waits.h"
#include "quillet/bridges/dde_client.h"
#include "quillet/bridges/hand_over.h"

namespace {
constexpr DWORD kCommandTimeoutMs = 60000;
constexpr int kConnectAttempts = 60;
constexpr DWORD kConnectPauseMs = 500;
constexpr WPARAM kCardirisStartCommand = 372;

bool ConnectCardiris(DdeClient& dde, const ApplicationSetup& setup) {
    if (!dde.Initialise())
        return false;
    if (dde.Connect("CARDIRIS", "SYSTEM"))
        return true;
    if (setup.detected.programPath.IsEmpty())
        return false;
    CString commandLine;
    commandLine.Format("\"%s\" CARDIRIS/DDE", setup.detected.programPath.c_str());
    StartedProcess started = StartCommandLine(commandLine);
    if (!started.started)
        return false;
    const HWND window = WaitForWindowClass("IRIS_CardirisApplication", setup.bounds.windowMs);
    if (!window)
        return false;
    PostMessageA(window, WM_COMMAND, kCardirisStartCommand, 0);
    return dde.ConnectWithRetries("CARDIRIS", "SYSTEM", kConnectAttempts, kConnectPauseMs);
}
} // namespace

HandOver CardIrisBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray&, int) {
    HandOver result = HandOver::kDone;
    for (int i = 0; i < inputs.GetSize(); ++i) {
        DdeClient dde;
        CString command;
        command.Format("[EXPORT](%s)", inputs[i].c_str());
        if (!ConnectCardiris(dde, setup) || !dde.Execute(command, kCommandTimeoutMs))
            result = HandOver::kKeepInputs;
    }
    return result;
}

// Stand-in for the set-up programs of the CD's driver and applications and of
// the document reader. Switches:
//   /mark KEY      creates the installation mark KEY ("HKEY_LOCAL_MACHINE\..." or "HKEY_CURRENT_USER\...")
//   /installed     also writes the DWORD "INSTALLED" = 1 (the driver's set-up)
//   /delay MS      works for MS milliseconds before creating the mark
//   /notify        when done, posts the registered message "BrevantInstallation"
//                  (word parameter 1, long parameter 0) to every top-level window
//   /nomark        creates nothing (a failing set-up)
//   /device        makes the virtual scanner's device present, as the
//                  driver's set-up of a connected scanner does: its key with
//                  "Connected" = 1, which a running button manager polls
//   /window TITLE  first shows a top-level window titled TITLE, as a set-up's
//                  own window, and goes on only when it has been closed; the
//                  window notes in the log when the session is asked to end
//                  ("queryendsession", "endsession"), as a restart does
// Every start appends its command line to "setup.log" beside the program.
//
// Tests make a set-up misbehave through HKLM "Software\Oskarin Corp\Sample CD\Setup",
// a text value named by the last part of the set-up's mark key ("Filer",
// "QS-1000"): "nomark" ends without the mark, "silent" never posts the
// completion message, "crash" ends at once with exit code 3 and does nothing.
#include <windows.h>

#include <cstdlib>

#include "framework/handles.h"
#include "standin_util.h"

namespace {
const char kBehaviourKey[] = "Software\\Oskarin Corp\\Sample CD\\Setup";
const char kDeviceKey[] = "Software\\Oskarin Corp\\Virtual Scanner";

bool MakeDevicePresent() {
    UniqueKey key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDeviceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD connected = 1;
    return RegSetValueExA(key.get(), "Connected", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&connected),
                          sizeof connected) == ERROR_SUCCESS;
}

// What the tests asked of the set-up with this mark: empty for a normal one.
std::string Behaviour(const std::string& mark) {
    const std::string name = mark.substr(mark.rfind('\\') + 1);
    UniqueKey key;
    if (name.empty() || RegOpenKeyExA(HKEY_LOCAL_MACHINE, kBehaviourKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return std::string();
    char value[64] = "";
    DWORD size = sizeof(value) - 1, type = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    value[size < sizeof(value) ? size : sizeof(value) - 1] = '\0';
    return value;
}

LRESULT CALLBACK SetupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) {
        AppendLog("setup.log", "queryendsession");
        return TRUE;
    }
    if (message == WM_ENDSESSION) {
        AppendLog("setup.log", wParam ? "endsession" : "endsession cancelled");
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Shows a window titled `title` until it is closed.
void ShowSetupWindow(const std::string& title) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = SetupWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "StandInSetupWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 40, 320, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    AppendLog("setup.log", std::string("args=") + commandLine);
    std::vector<std::string> arguments = SplitArguments(commandLine);
    std::string mark, windowTitle;
    bool installed = false, notify = false, createMark = true, showWindow = false, device = false;
    DWORD delay = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (lstrcmpiA(a.c_str(), "/mark") == 0 && hasValue)
            mark = arguments[++i];
        else if (lstrcmpiA(a.c_str(), "/delay") == 0 && hasValue)
            delay = static_cast<DWORD>(strtoul(arguments[++i].c_str(), nullptr, 10));
        else if (lstrcmpiA(a.c_str(), "/window") == 0 && hasValue) {
            windowTitle = arguments[++i];
            showWindow = true;
        } else if (lstrcmpiA(a.c_str(), "/installed") == 0)
            installed = true;
        else if (lstrcmpiA(a.c_str(), "/notify") == 0)
            notify = true;
        else if (lstrcmpiA(a.c_str(), "/nomark") == 0)
            createMark = false;
        else if (lstrcmpiA(a.c_str(), "/device") == 0)
            device = true;
    }
    const std::string behaviour = Behaviour(mark);
    if (behaviour == "crash")
        return 3;
    if (behaviour == "nomark")
        createMark = false;
    if (behaviour == "silent")
        notify = false;
    if (showWindow)
        ShowSetupWindow(windowTitle);
    if (delay)
        Sleep(delay);
    // A driver without its device is no installed driver: no mark then.
    if (device && !MakeDevicePresent()) {
        AppendLog("setup.log", "the device cannot be made present");
        return 3;
    }
    if (createMark && !mark.empty())
        CreateMark(mark, installed);
    if (notify)
        PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("BrevantInstallation"), 1, 0);
    return 0;
}

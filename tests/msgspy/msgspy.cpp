// A message hook for the end-to-end tests: loaded into the watched program by
// the UI driver's "spy" command, it appends every command message and every
// tick of a thread timer (one without a window) the program takes from its
// queue to the file the driver names in the registry.
#include <windows.h>

#include <cstdio>

namespace {
constexpr char kSettingsKey[] = "Software\\UiDriver\\MsgSpy";

bool LogPath(char* path, DWORD size) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    bool ok = RegQueryValueExA(key, "Log", nullptr, &type, reinterpret_cast<BYTE*>(path), &size) == ERROR_SUCCESS &&
              type == REG_SZ;
    RegCloseKey(key);
    return ok;
}
} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK SpyGetMessage(int code, WPARAM removal, LPARAM data) {
    const MSG* message = reinterpret_cast<const MSG*>(data);
    bool command = message->message == WM_COMMAND;
    bool threadTimer = message->message == WM_TIMER && !message->hwnd;
    if (code >= 0 && removal == PM_REMOVE && (command || threadTimer)) {
        char path[MAX_PATH] = "";
        if (LogPath(path, sizeof(path) - 1)) {
            if (FILE* log = fopen(path, "a")) {
                if (command)
                    fprintf(log, "WM_COMMAND %u %u\n", LOWORD(message->wParam), HIWORD(message->wParam));
                else
                    fprintf(log, "WM_TIMER %u\n", static_cast<unsigned>(message->wParam));
                fclose(log);
            }
        }
    }
    return CallNextHookEx(nullptr, code, removal, data);
}

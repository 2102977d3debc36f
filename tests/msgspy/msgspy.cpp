// A message hook for the end-to-end tests: loaded into the watched program by
// the UI driver's "spy" command, it appends every command message and every
// tick of a thread timer (one without a window) the program takes from its
// queue to the file the driver names in the registry; and, for the "menu"
// command, writes the entries of a popup menu the program shows.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr char kSettingsKey[] = "Software\\UiDriver\\MsgSpy";

// The file the driver named in the spy's setting.
bool LogPath(const char* setting, char* path, DWORD size) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    bool ok = RegQueryValueExA(key, setting, nullptr, &type, reinterpret_cast<BYTE*>(path), &size) == ERROR_SUCCESS &&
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
        if (LogPath("Log", path, sizeof(path) - 1)) {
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

// The UI driver's "menu" command: a popup menu's entries live in the process
// that shows it, so they are read here, when the driver sends the menu window
// the registered message "UiDriver Read Menu". One line per entry, submenu
// entries indented by two spaces per level, "-" for a separator.
namespace {
void WriteMenu(FILE* out, HMENU menu, int depth) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            strcpy(text, "-");
        else
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        fprintf(out, "%*s%s\n", depth * 2, "", text);
        if (HMENU sub = GetSubMenu(menu, i))
            WriteMenu(out, sub, depth + 1);
    }
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK SpyReadMenu(int code, WPARAM sent, LPARAM data) {
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(data);
    if (code == HC_ACTION && message->message == RegisterWindowMessageA("UiDriver Read Menu")) {
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(message->hwnd, MN_GETHMENU, 0, 0));
        char path[MAX_PATH] = "";
        if (menu && LogPath("Menu Log", path, sizeof(path) - 1)) {
            if (FILE* out = fopen(path, "w")) {
                WriteMenu(out, menu, 0);
                fclose(out);
            }
        }
    }
    return CallNextHookEx(nullptr, code, sent, data);
}

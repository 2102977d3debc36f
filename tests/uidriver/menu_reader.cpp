/*
 * Has a hook inside the menu's own thread write the entries to a temporary file, then reads that
 * file back.
 */
#include "menu_reader.h"

#include <cstdio>

#include "protocol.h"
#include "spy_hook.h"

namespace {
std::string ReadAll(const std::string& path) {
    std::string text;
    if (FILE* in = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        fclose(in);
    }
    return text;
}
} // namespace

std::string MenuEntries(HWND menuWindow) {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "uidriver-menu.txt";
    // A file left by an earlier run would pass for this menu's entries.
    DeleteFileA(path.c_str());
    SetSpySetting("Menu Log", path);
    HHOOK hook = HookWithSpy(WH_CALLWNDPROC, "SpyReadMenu", GetWindowThreadProcessId(menuWindow, nullptr));
    DWORD_PTR result = 0;
    // Sent rather than posted, since WH_CALLWNDPROC sees only sent messages; waits at most 5
    // seconds.
    SendMessageTimeoutA(menuWindow, RegisterWindowMessageA("UiDriver Read Menu"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &result);
    UnhookWindowsHookEx(hook);
    std::string entries = ReadAll(path);
    DeleteFileA(path.c_str());
    // ReadAll also gives empty text for a file it cannot open.
    if (entries.empty())
        throw DriverError("the menu's entries could not be read");
    return entries;
}

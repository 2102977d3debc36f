#include "family/setup/logon_start.h"

#include <windows.h>

#include <cstdio>

#include "framework/handles.h"
#include "framework/process_waits.h"

namespace {
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool RemoveValue(HKEY root, const std::string& name) {
    UniqueKey key;
    if (RegOpenKeyExA(root, kRunKey, 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
        return true; // no Run key: nothing of ours in it
    LONG status = RegDeleteValueA(key.get(), name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
} // namespace

std::string LogonCommand(const Product& product) { return "\"" + product.folder + "Quillet.exe\""; }

bool RegisterLogonStart(const Product& product) {
    UniqueKey key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    const std::string command = LogonCommand(product);
    return RegSetValueExA(key.get(), product.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                          static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

bool RemoveLogonStart(const std::string& productName) {
    // A user may have moved the entry to his own Run key (as "msconfig" does).
    const bool machine = RemoveValue(HKEY_LOCAL_MACHINE, productName);
    const bool user = RemoveValue(HKEY_CURRENT_USER, productName);
    return machine && user;
}

bool StartButtonManager(const Product& product) {
    // Started in its own folder, not in the set-up's (the CD, which would
    // then stay busy), and without the set-up's console, which would stay
    // open as long as the button manager runs; the set-up does not wait for
    // it: the button manager stays in the notification area.
    const std::string command = LogonCommand(product);
    StartedProcess started =
        StartCommandLine(command.c_str(), SW_SHOWNORMAL, product.folder.c_str(), DETACHED_PROCESS);
    if (!started.started)
        std::printf("  cannot start %s (error %lu)\n", command.c_str(), GetLastError());
    return started.started;
}

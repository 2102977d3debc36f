/*
 * Asks Windows and the registry for the drives and folders that replace the placeholders of an
 * install path.
 */
#include "install/core/system_paths.h"

#include <windows.h>

#include "framework/handles.h"
#include "framework/registry_values.h"
#include "install/core/install_spec.h"

namespace {
std::string FirstTwo(UINT(WINAPI* query)(LPSTR, UINT)) {
    char folder[MAX_PATH + 1] = "";
    UINT length = query(folder, MAX_PATH);
    // When the buffer is too small, the API returns the size it needs, so a length above MAX_PATH
    // means the folder was not delivered. The caller then gets an empty text.
    if (length == 0 || length > MAX_PATH)
        return std::string();
    return std::string(folder, length < 2 ? length : 2);
}
} // namespace

std::string SystemDrive() { return FirstTwo(GetSystemDirectoryA); }
std::string WindowsDrive() { return FirstTwo(GetWindowsDirectoryA); }

std::string ProgramFilesFolder(const std::string& drive) {
    UniqueKey key;
    CString folder;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, key.put()) ==
            ERROR_SUCCESS &&
        ReadRegText(key.get(), "ProgramFilesDir", folder))
        return folder.c_str();
    return drive + "\\Program Files";
}

std::string ExpandInstallPath(std::string path, const std::string& systemDrive,
                              const std::function<std::string()>& programFiles) {
    // The callback runs only when "%2" is present and "%1" is not: "%1\Oskarin" with "C:" becomes
    // "C:\Oskarin" without calling it.
    if (path.find("%1") != std::string::npos)
        ReplaceAll(path, "%1", systemDrive);
    else if (path.find("%2") != std::string::npos)
        ReplaceAll(path, "%2", programFiles());
    return path;
}

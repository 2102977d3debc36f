#include "install/core/system_paths.h"

#include <windows.h>

#include "framework/handles.h"
#include "install/core/install_spec.h"

namespace {
std::string FirstTwo(UINT (WINAPI *query)(LPSTR, UINT)) {
    char folder[MAX_PATH + 1] = "";
    UINT length = query(folder, MAX_PATH);
    if (length == 0 || length > MAX_PATH)
        return std::string();
    return std::string(folder, length < 2 ? length : 2);
}
} // namespace

std::string SystemDrive() { return FirstTwo(GetSystemDirectoryA); }
std::string WindowsDrive() { return FirstTwo(GetWindowsDirectoryA); }

std::string ProgramFilesFolder(const std::string& drive) {
    UniqueKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ,
                      key.put()) == ERROR_SUCCESS) {
        char value[MAX_PATH] = "";
        DWORD size = sizeof(value) - 1;
        DWORD type = 0;
        if (RegQueryValueExA(key.get(), "ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(value),
                             &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ)) {
            value[size < sizeof(value) ? size : sizeof(value) - 1] = '\0';
            return value;
        }
    }
    return drive + "\\Program Files";
}

std::string ExpandInstallPath(std::string path, const std::string& systemDrive,
                              const std::function<std::string()>& programFiles) {
    if (path.find("%1") != std::string::npos)
        ReplaceAll(path, "%1", systemDrive);
    else if (path.find("%2") != std::string::npos)
        ReplaceAll(path, "%2", programFiles());
    return path;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

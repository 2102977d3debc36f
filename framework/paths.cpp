#include "framework/paths.h"

#include <string>

CString WithFinalBackslash(const CString& folder) {
    if (folder.IsEmpty() || folder.Right(1) == "\\")
        return folder;
    return folder + "\\";
}

CString WithoutFinalBackslash(CString folder) {
    while (folder.GetLength() > 3 && folder.Right(1) == "\\")
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString FolderOf(const char* path) {
    CString text(path ? path : "");
    return text.Left(text.ReverseFind('\\') + 1);
}

bool PathExists(const char* path) { return path && *path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool FileExists(const char* path) {
    if (!path || !*path)
        return false;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool LastWritten(const char* path, FILETIME& written) {
    if (!path || !*path)
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    bool found = false;
    if (lstrlenA(path) < MAX_PATH) {
        found = GetFileAttributesExA(path, GetFileExInfoStandard, &data) != 0;
    } else {
        // Only the wide calls take a long name, with the prefix that lifts the limit.
        const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
        std::wstring wide(L"\\\\?\\");
        wide.resize(4 + length);
        found = length > 0 && MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[4], length) > 0 &&
                GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) != 0;
    }
    if (!found || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    written = data.ftLastWriteTime;
    return true;
}

bool WrittenSince(const char* path, const FILETIME& since) {
    FILETIME written = {};
    return LastWritten(path, written) && CompareFileTime(&written, &since) > 0;
}

CString ModuleFolder(HMODULE module) {
    char path[MAX_PATH + 1] = "";
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return FolderOf(path);
}

HMODULE ModuleHolding(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return nullptr;
    return module;
}

bool CopyFileWritable(const char* from, const char* to) {
    if (!CopyFileA(from, to, FALSE))
        return false;
    const DWORD attributes = GetFileAttributesA(to);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (!(attributes & FILE_ATTRIBUTE_READONLY) ||
            SetFileAttributesA(to, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)));
}

/*
 * Creates and removes the tests' scratch folders and files through Win32 and stdio calls.
 */
#include "test_files.h"

#include <windows.h>

#include <cstdio>

#include "framework/handles.h"

void RemoveTree(const std::string& folder) {
    std::string base = folder;
    // MakeScratchFolder passes a trailing backslash; it is dropped so that adding "\\*" does not
    // double it.
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA((base + "\\*").c_str(), &data));
    if (find) {
        do {
            std::string name = data.cFileName;
            // Following "." or ".." would recurse into the same folder again or into its parent.
            if (name == "." || name == "..")
                continue;
            std::string path = base + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(find.get(), &data));
    }
    RemoveDirectoryA(base.c_str());
}

std::string MakeScratchFolder(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "install_core_" + name + "\\";
    // CreateDirectoryA leaves an existing folder as it is, so files from an earlier run are
    // removed first.
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void WriteFile(const std::string& path, const std::string& content) {
    // Binary mode keeps "\n" from being written as "\r\n".
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(content.data(), 1, content.size(), file);
    fclose(file);
}

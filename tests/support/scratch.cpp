#include "test_support/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace test_support {

std::string TempFolder() {
    char temp[MAX_PATH + 1] = "";
    DWORD length = GetTempPathA(sizeof(temp), temp);
    std::string folder(temp, length < sizeof(temp) ? length : 0);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool RemoveFolderTree(const std::string& folder) {
    std::string base = folder;
    while (!base.empty() && base.back() == '\\')
        base.pop_back();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((base + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = base + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(path);
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(base.c_str());
    return GetFileAttributesA(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(TempFolder() + name + "-" + std::to_string(GetCurrentProcessId())) {
    RemoveFolderTree(m_path);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveFolderTree(m_path);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::string path = File(relative);
    if (FILE* file = fopen(path.c_str(), "wb")) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    return path;
}

std::string ScratchFolder::MakeFolder(const std::string& relative) const {
    const std::string path = File(relative);
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

std::vector<std::string> ScratchFolder::Names(const std::string& relative) const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(((relative.empty() ? m_path : File(relative)) + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ScratchFolder::Clear() const {
    RemoveFolderTree(m_path);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

ScratchKey::ScratchKey(HKEY root, std::string path) : m_root(root), m_path(std::move(path)) {
    Clear();
}

ScratchKey::~ScratchKey() {
    Clear();
}

void ScratchKey::Clear() const {
    RegDeleteTreeA(m_root, m_path.c_str());
}

namespace {
bool SetValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}
} // namespace

bool ScratchKey::SetString(const std::string& relative, const char* name, const std::string& text) const {
    return SetValue(m_root, Sub(relative), name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool ScratchKey::SetDword(const std::string& relative, const char* name, DWORD value) const {
    return SetValue(m_root, Sub(relative), name, REG_DWORD, &value, sizeof(value));
}

} // namespace test_support

/*
 * Gives tests a folder on disk and a registry key of their own, and clears both before and after
 * use. The constructors delete what is left at the path and the destructors delete it again, so
 * the objects must outlive all use of what lies there. The folder exists from construction on,
 * while the key comes into being with the first Create, SetString or SetDword.
 */
#include "test_support/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace test_support {

std::string TempFolder() {
    char temp[MAX_PATH + 1] = "";
    DWORD length = GetTempPathA(sizeof(temp), temp);
    // A length as large as the buffer or larger is the size GetTempPathA would need, not what it
    // wrote, so it counts as no path.
    std::string folder(temp, length < sizeof(temp) ? length : 0);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

// Works depth first, because RemoveDirectoryA takes only an empty folder. Single deletions that
// fail are passed over; the result comes from looking for the folder at the end, so one that was
// never there also gives true.
bool RemoveFolderTree(const std::string& folder) {
    std::string base = folder;
    while (!base.empty() && base.back() == '\\')
        base.pop_back();
    WIN32_FIND_DATAA found;
    UniqueFind search(FindFirstFileA((base + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = base + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(path);
            } else {
                // DeleteFileA refuses a read-only file, so the attribute goes first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search.get(), &found));
        search.reset(); // an open search keeps the folder from going
    }
    RemoveDirectoryA(base.c_str());
    return GetFileAttributesA(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(TempFolder() + name + "-" + std::to_string(GetCurrentProcessId())) {
    // Process ids are used again, so an earlier run may have left a folder of the same name.
    RemoveFolderTree(m_path);
    CreateDirectoryA(m_path.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    RemoveFolderTree(m_path);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::string path = File(relative);
    // The stream is a temporary that closes at the end of the statement, so the bytes are flushed
    // before the path is returned. Binary mode keeps "\n" from becoming "\r\n".
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
    UniqueFind search(
        FindFirstFileA(((relative.empty() ? m_path : File(relative)) + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search.get(), &found));
    }
    // The order of a folder search depends on the file system; sorting lets tests compare the list
    // directly.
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

// Opens the key if it exists already. A failure gives an empty UniqueKey, which SetValue turns
// into false.
UniqueKey ScratchKey::Create(const std::string& relative) const {
    UniqueKey key;
    if (RegCreateKeyExA(m_root, Sub(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        key.release(); // nothing was opened
    return key;
}

namespace {
bool SetValue(const UniqueKey& key, const char* name, DWORD type, const void* data, DWORD size) {
    return key && RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) ==
                      ERROR_SUCCESS;
}
} // namespace

bool ScratchKey::SetString(const std::string& relative, const char* name, const std::string& text) const {
    // The registry stores the terminating NUL as part of the text, so "abc" is written as 4 bytes.
    return SetValue(Create(relative), name, REG_SZ, text.c_str(),
                    static_cast<DWORD>(text.size() + 1));
}

bool ScratchKey::SetDword(const std::string& relative, const char* name, DWORD value) const {
    return SetValue(Create(relative), name, REG_DWORD, &value, sizeof(value));
}

} // namespace test_support

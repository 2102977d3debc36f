// Throwaway folders and registry keys for unit tests: each is made empty when
// the object is made and removed, with everything in it, when the object
// goes, also when the test fails halfway.
//
//     test_support::ScratchFolder folder("pdflib_test");   // %TEMP%\pdflib_test-<pid>
//     std::string page = folder.Write("page.bmp", bytes);
//     test_support::ScratchKey key(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName());
//     UniqueKey settings = key.Create("Settings");             // below it, opened
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/handles.h"

namespace test_support {

// The temporary folder, with its final backslash.
std::string TempFolder();

// Deletes a folder and everything below it; true when none of it is left.
bool RemoveFolderTree(const std::string& folder);

// The whole content of a file ("" when it cannot be read).
std::string ReadBytes(const std::string& path);

// "Suite.Test" of the running test ("" outside a test): a name no other test
// of the program uses, for keys and folders of one test.
std::string TestName();

class ScratchFolder {
public:
    // %TEMP%\NAME-<process id>, empty.
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Without a final backslash.
    const std::string& Path() const { return m_path; }
    // With the final backslash, for code that appends names.
    std::string Slash() const { return m_path + "\\"; }
    // The path of something in the folder (that need not exist).
    std::string File(const std::string& relative) const { return m_path + "\\" + relative; }
    // Writes a file of these bytes (replacing one); its path.
    std::string Write(const std::string& relative, const std::string& bytes = std::string()) const;
    // Makes a folder in it; its path.
    std::string MakeFolder(const std::string& relative) const;
    // The names of what lies directly in it (or in a folder of it), sorted.
    std::vector<std::string> Names(const std::string& relative = std::string()) const;
    // Empties it.
    void Clear() const;

private:
    std::string m_path;
};

class ScratchKey {
public:
    // ROOT\PATH, deleted now with everything below it.
    ScratchKey(HKEY root, std::string path);
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY Root() const { return m_root; }
    const std::string& Path() const { return m_path; }
    // The path of a key below it.
    std::string Sub(const std::string& relative) const { return relative.empty() ? m_path : m_path + "\\" + relative; }
    // Writes a value of the key (or of a key below it), creating the keys; false when refused.
    bool SetString(const std::string& relative, const char* name, const std::string& text) const;
    bool SetDword(const std::string& relative, const char* name, DWORD value) const;
    // Creates the key (or a key below it) and opens it with every right; empty when refused.
    UniqueKey Create(const std::string& relative = std::string()) const;
    // Deletes the key and everything below it now.
    void Clear() const;

private:
    HKEY m_root;
    std::string m_path;
};

} // namespace test_support

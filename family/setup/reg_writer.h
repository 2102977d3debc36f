// Writes a tree of registry values, counting failures instead of stopping.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/handles.h"

class RegWriter {
public:
    // Creates (or opens) root \ path for writing.
    RegWriter(HKEY root, const std::string& path, std::shared_ptr<int> failures = std::make_shared<int>(0));
    RegWriter Sub(const std::string& name) const;

    void Text(const char* name, const std::string& value);
    void Dword(const char* name, DWORD value);
    void Binary(const char* name, const void* data, DWORD size);

    int Failures() const { return *m_failures; }

private:
    RegWriter(std::shared_ptr<UniqueKey> key, std::shared_ptr<int> failures);
    void Check(LONG status);

    std::shared_ptr<UniqueKey> m_key;
    std::shared_ptr<int> m_failures;
};

// Deletes a key with all its sub-keys; true when it is gone.
bool DeleteTree(HKEY root, const std::string& path);
// A text value, or empty.
std::string ReadText(HKEY root, const std::string& path, const char* name);

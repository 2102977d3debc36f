#include "family/setup/reg_writer.h"

#include <vector>

RegWriter::RegWriter(HKEY root, const std::string& path, std::shared_ptr<int> failures)
    : m_key(std::make_shared<UniqueKey>()), m_failures(std::move(failures)) {
    Check(RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          m_key->put(), nullptr));
}

RegWriter::RegWriter(std::shared_ptr<UniqueKey> key, std::shared_ptr<int> failures)
    : m_key(std::move(key)), m_failures(std::move(failures)) {}

RegWriter RegWriter::Sub(const std::string& name) const {
    auto key = std::make_shared<UniqueKey>();
    LONG status = m_key->get() ? RegCreateKeyExA(m_key->get(), name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                 KEY_READ | KEY_WRITE, nullptr, key->put(), nullptr)
                               : ERROR_INVALID_HANDLE;
    RegWriter sub(key, m_failures);
    sub.Check(status);
    return sub;
}

void RegWriter::Text(const char* name, const std::string& value) {
    Check(m_key->get() ? RegSetValueExA(m_key->get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>(value.size() + 1))
                       : ERROR_INVALID_HANDLE);
}

void RegWriter::Dword(const char* name, DWORD value) {
    Check(m_key->get() ? RegSetValueExA(m_key->get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4)
                       : ERROR_INVALID_HANDLE);
}

void RegWriter::Binary(const char* name, const void* data, DWORD size) {
    Check(m_key->get() ? RegSetValueExA(m_key->get(), name, 0, REG_BINARY, static_cast<const BYTE*>(data), size)
                       : ERROR_INVALID_HANDLE);
}

void RegWriter::Check(LONG status) {
    if (status != ERROR_SUCCESS)
        ++*m_failures;
}

bool DeleteTree(HKEY root, const std::string& path) {
    UniqueKey key;
    LONG status = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | KEY_WRITE, key.put());
    if (status == ERROR_FILE_NOT_FOUND)
        return true;
    if (status != ERROR_SUCCESS)
        return false;
    std::vector<std::string> children;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.emplace_back(name, length);
    }
    for (const std::string& child : children)
        if (!DeleteTree(key.get(), child))
            return false;
    key.reset();
    return RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

std::string ReadText(HKEY root, const std::string& path, const char* name) {
    UniqueKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return std::string();
    char buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer - 1, type = 0;
    if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    return buffer;
}

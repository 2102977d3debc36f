#include "framework/reg_ext.h"

BOOL CRegExt::OpenKey(HKEY root, const char* path, REGSAM access, bool create) {
    Close();
    HKEY key = nullptr;
    LONG status = create ? RegCreateKeyExA(root, path ? path : "", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           access, nullptr, &key, nullptr)
                         : RegOpenKeyExA(root, path ? path : "", 0, access, &key);
    if (!Check(status))
        return FALSE;
    m_hKey = key;
    m_hRoot = root;
    m_access = access;
    m_path = path;
    return TRUE;
}

void CRegExt::Close() {
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_hRoot = nullptr;
    m_access = 0;
    m_path.Empty();
}

bool CRegExt::Check(LONG status) {
    m_lastError = status;
    return status == ERROR_SUCCESS;
}

bool CRegExt::QueryString(const char* name, CString& value, int maxChars) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    DWORD type = 0, size = 0;
    if (!Check(RegQueryValueExA(m_hKey, name, nullptr, &type, nullptr, &size)))
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Check(ERROR_INVALID_DATATYPE);
    std::vector<char> buffer(size + 1, '\0');
    if (!Check(RegQueryValueExA(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size)))
        return false;
    buffer[size < buffer.size() ? size : buffer.size() - 1] = '\0';
    CString text(buffer.data());
    value = maxChars >= 0 && text.GetLength() > maxChars ? text.Left(maxChars) : text;
    return true;
}

bool CRegExt::QueryDWORD(const char* name, DWORD& value) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    DWORD type = 0, data = 0, size = sizeof(data);
    if (!Check(RegQueryValueExA(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size)))
        return false;
    if (type != REG_DWORD || size != sizeof(data))
        return Check(ERROR_INVALID_DATATYPE);
    value = data;
    return true;
}

bool CRegExt::QueryInt(const char* name, int& value) {
    DWORD data = 0;
    if (!QueryDWORD(name, data))
        return false;
    value = static_cast<int>(data);
    return true;
}

bool CRegExt::QueryBool(const char* name, bool& value) {
    DWORD data = 0;
    if (!QueryDWORD(name, data))
        return false;
    value = data != 0;
    return true;
}

bool CRegExt::GetArray(const char* name, std::vector<BYTE>& value) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    DWORD type = 0, size = 0;
    if (!Check(RegQueryValueExA(m_hKey, name, nullptr, &type, nullptr, &size)))
        return false;
    if (type != REG_BINARY)
        return Check(ERROR_INVALID_DATATYPE);
    std::vector<BYTE> data(size);
    if (!Check(RegQueryValueExA(m_hKey, name, nullptr, &type, data.data(), &size)))
        return false;
    data.resize(size);
    value.swap(data);
    return true;
}

CString CRegExt::GetString(const char* name, const char* fallback) {
    CString value(fallback);
    QueryString(name, value);
    return value;
}

int CRegExt::GetInt(const char* name, int fallback) {
    QueryInt(name, fallback);
    return fallback;
}

DWORD CRegExt::GetDWORD(const char* name, DWORD fallback) {
    QueryDWORD(name, fallback);
    return fallback;
}

bool CRegExt::GetBool(const char* name, bool fallback) {
    QueryBool(name, fallback);
    return fallback;
}

bool CRegExt::SetString(const char* name, const char* value) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    const char* text = value ? value : "";
    return Check(RegSetValueExA(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(strlen(text) + 1)));
}

bool CRegExt::SetDWORD(const char* name, DWORD value) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    return Check(RegSetValueExA(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)));
}

bool CRegExt::SetArray(const char* name, const void* data, DWORD size) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    return Check(RegSetValueExA(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size));
}

bool CRegExt::DeleteValue(const char* name) {
    if (!m_hKey)
        return Check(ERROR_INVALID_HANDLE);
    return Check(RegDeleteValueA(m_hKey, name));
}

bool CRegExt::HasValue(const char* name) {
    return m_hKey && Check(RegQueryValueExA(m_hKey, name, nullptr, nullptr, nullptr, nullptr));
}

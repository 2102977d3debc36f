// Registry key wrapper: one open key, closed when the object ends.
// 32 bytes, since the plug-in context embeds one.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/layout.h"
#include "framework/string.h"

class CRegExt {
public:
    // Texts longer than this are cut, as the 260-character buffers of the programs do.
    static constexpr int kMaxText = 259;

    CRegExt() = default;
    CRegExt(const CRegExt&) = delete;
    CRegExt& operator=(const CRegExt&) = delete;
    ~CRegExt() { Close(); }

    BOOL OpenReadOnly(HKEY root, const char* path) { return OpenKey(root, path, KEY_READ, false); }
    BOOL OpenReadWrite(HKEY root, const char* path) { return OpenKey(root, path, KEY_READ | KEY_WRITE, false); }
    // Opens read-write, creating the key and any missing parent.
    BOOL Create(HKEY root, const char* path) { return OpenKey(root, path, KEY_READ | KEY_WRITE, true); }
    void Close();

    bool IsOpen() const { return m_hKey != nullptr; }
    HKEY GetKey() const { return m_hKey; }
    const CString& GetPath() const { return m_path; }
    LONG GetLastError() const { return m_lastError; }

    // Each query answers false (and leaves the value alone) when the value is
    // missing or of another type.
    bool QueryString(const char* name, CString& value, int maxChars = kMaxText);
    bool QueryInt(const char* name, int& value);
    bool QueryDWORD(const char* name, DWORD& value);
    bool QueryBool(const char* name, bool& value);
    bool GetArray(const char* name, std::vector<BYTE>& value);

    CString GetString(const char* name, const char* fallback);
    int GetInt(const char* name, int fallback);
    DWORD GetDWORD(const char* name, DWORD fallback);
    bool GetBool(const char* name, bool fallback);

    bool SetString(const char* name, const char* value);
    bool SetInt(const char* name, int value) { return SetDWORD(name, static_cast<DWORD>(value)); }
    bool SetDWORD(const char* name, DWORD value);
    bool SetBool(const char* name, bool value) { return SetDWORD(name, value ? 1 : 0); }
    bool SetArray(const char* name, const void* data, DWORD size);

    bool DeleteValue(const char* name);
    bool HasValue(const char* name);

private:
    BOOL OpenKey(HKEY root, const char* path, REGSAM access, bool create);
    bool Check(LONG status);

    HKEY m_hKey = nullptr;
    HKEY m_hRoot = nullptr;
    REGSAM m_access = 0;
    CString m_path;
    LONG m_lastError = ERROR_SUCCESS;
    DWORD m_reserved[3] = {};
};
PIN_SIZE(CRegExt, 32); // the plug-in context embeds it

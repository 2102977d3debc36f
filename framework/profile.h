// Reading and writing one chosen ini file through the platform's profile
// functions: sections and keys match without regard to case, a missing key
// gives the default, text that is no number reads as 0.
#pragma once
#include "framework/string.h"

class CProfile {
public:
    CProfile() = default;
    explicit CProfile(const char* path) : m_path(path) {}

    void SetPath(const char* path) { m_path = path; }
    const CString& GetPath() const { return m_path; }

    CString GetString(const char* section, const char* key, const char* fallback = "") const;
    int GetInt(const char* section, const char* key, int fallback) const;
    bool WriteString(const char* section, const char* key, const char* value) const;
    bool WriteInt(const char* section, const char* key, int value) const;

private:
    CString m_path;
};

#include "framework/profile.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

CString CProfile::GetString(const char* section, const char* key, const char* fallback) const {
    // Grow until the value fits: a full buffer comes back as size - 1.
    for (DWORD size = 1024;; size *= 4) {
        std::vector<char> buffer(size);
        DWORD length = GetPrivateProfileStringA(section, key, fallback ? fallback : "", buffer.data(),
                                                size, m_path.c_str());
        if (length < size - 1 || size >= (1u << 20))
            return CString(buffer.data(), static_cast<int>(length));
    }
}

int CProfile::GetInt(const char* section, const char* key, int fallback) const {
    // A default no ini file can hold tells a missing key from an empty one.
    static const char kMissing[] = "\x01\x02";
    CString text = GetString(section, key, kMissing);
    if (text == kMissing)
        return fallback;
    return atoi(text);
}

bool CProfile::WriteString(const char* section, const char* key, const char* value) const {
    return WritePrivateProfileStringA(section, key, value, m_path.c_str()) != 0;
}

bool CProfile::WriteInt(const char* section, const char* key, int value) const {
    CString text;
    text.Format("%d", value);
    return WriteString(section, key, text);
}

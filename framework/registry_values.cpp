/*
 * Reads single registry values into a local buffer first and hands them to the caller only after
 * every check has passed, so a failed read leaves the caller's variable as it was. A null key
 * counts as a failed read.
 */
#include "framework/registry_values.h"

#include <cstring>

bool ReadRegText(HKEY key, const char* name, CString& text) {
    // One byte more than the programs' buffers, so that a value stored without
    // its terminator still ends inside the buffer.
    char buffer[kMaxRegText + 2] = "";
    DWORD size = kMaxRegText + 1, type = 0;
    if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    // At most 260 bytes are read into 261, so this index is in range even when the value fills the
    // whole size offered.
    buffer[size] = '\0';
    if (static_cast<int>(strlen(buffer)) > kMaxRegText)
        return false;
    text = buffer;
    return true;
}

bool ReadRegNumber(HKEY key, const char* name, DWORD& value) {
    DWORD data = 0, size = sizeof(data), type = 0;
    if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    value = data;
    return true;
}

bool ReadRegSmallNumber(HKEY key, const char* name, DWORD& value) {
    BYTE data[sizeof(DWORD)] = {};
    DWORD size = sizeof(data);
    if (!key || RegQueryValueExA(key, name, nullptr, nullptr, data, &size) != ERROR_SUCCESS)
        return false;
    // Bytes 34 12 (hex) with the rest zero give 0x1234.
    value = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 | static_cast<DWORD>(data[2]) << 16 |
            static_cast<DWORD>(data[3]) << 24;
    return true;
}

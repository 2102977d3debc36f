// Tests that change the virtual scanner start from, and leave, a device key
// that does not exist: every value then has its default.
#pragma once
#include <windows.h>

#include "device/device_key.h"
#include "framework/reg_ext.h"
#include "test_support/scratch.h"

inline void SetDeviceValue(const char* name, DWORD value, const char* subKey = nullptr) {
    CString path(device_key::kPath);
    if (subKey)
        path += CString("\\") + subKey;
    CRegExt key;
    key.Create(HKEY_LOCAL_MACHINE, path);
    key.SetDWORD(name, value);
}

inline DWORD GetDeviceValue(const char* name, const char* subKey, DWORD fallback) {
    CString path(device_key::kPath);
    if (subKey)
        path += CString("\\") + subKey;
    CRegExt key;
    key.OpenReadOnly(HKEY_LOCAL_MACHINE, path);
    return key.GetDWORD(name, fallback);
}

class DeviceKeyTest : public ::testing::Test {
protected:
    test_support::ScratchKey m_deviceKey{HKEY_LOCAL_MACHINE, device_key::kPath};
};

// Tests that change the virtual scanner start from, and leave, a device key
// that does not exist: every value then has its default.
#pragma once
#include <windows.h>

#include "family/scanner/device/device_key.h"
#include "framework/reg_ext.h"
#include "test_support/scratch.h"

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
    // A value of the device key or of a key below it ("Counters\\3").
    void SetDeviceValue(const char* name, DWORD value, const char* subKey = "") {
        ASSERT_TRUE(m_deviceKey.SetDword(subKey, name, value)) << name;
    }

    test_support::ScratchKey m_deviceKey{HKEY_LOCAL_MACHINE, device_key::kPath};
};

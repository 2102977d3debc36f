// The device values that "vscan set" may change, and the check of each new
// value, so that a mistyped number is refused with a reason instead of
// reaching the scan library.
#pragma once
#include <string>

struct DeviceValueChange {
    std::string keyPath;   // below HKEY_LOCAL_MACHINE
    std::string name;
    bool isText = false;
    std::string text;
    unsigned long number = 0;
    bool remove = false;   // 0 for "Width", "Height", "Bits": back to following the job
};

// Fills change, or returns false with the reason in error.
bool ParseDeviceValue(const std::string& name, const std::string& value, DeviceValueChange& change, std::string& error);

bool ApplyDeviceValue(const DeviceValueChange& change);

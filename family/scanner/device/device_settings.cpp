#include "family/scanner/device/device_settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "family/scanner/device/device_key.h"
#include "framework/reg_ext.h"

namespace {

int ClampSide(DWORD value) {
    if (value == 0)
        return 0;
    return static_cast<int>(std::min<DWORD>(std::max<DWORD>(value, device_limits::kMinSide), device_limits::kMaxSide));
}

} // namespace

DeviceSettings ReadDeviceSettings() {
    DeviceSettings settings;
    CRegExt key;
    if (!key.OpenReadOnly(HKEY_LOCAL_MACHINE, device_key::kPath))
        return settings;
    settings.connected = key.GetDWORD(device_key::kConnected, 1) != 0;
    settings.pages = std::min<DWORD>(key.GetDWORD(device_key::kPages, settings.pages), device_limits::kMaxPages);
    settings.pageFolder = key.GetString(device_key::kPageFolder, "");
    settings.width = ClampSide(key.GetDWORD(device_key::kWidth, 0));
    settings.height = ClampSide(key.GetDWORD(device_key::kHeight, 0));
    settings.bits = static_cast<int>(std::min<DWORD>(key.GetDWORD(device_key::kBits, 0), INT32_MAX));
    settings.scanResult = key.GetDWORD(device_key::kScanResult, 1) != 0;
    settings.unsaveablePages = key.GetString(device_key::kUnsaveablePages, "");
    settings.pageLog = key.GetString(device_key::kPageLog, "");
    settings.pageInterval = std::min<DWORD>(key.GetDWORD(device_key::kPageInterval, 0), device_limits::kMaxPageInterval);
    settings.sources = key.GetDWORD(device_key::kSources, settings.sources);
    return settings;
}

bool DeviceSettings::IsUnsaveablePage(int page) const {
    const char* item = unsaveablePages.c_str();
    while (*item) {
        char* end = nullptr;
        long listed = strtol(item, &end, 10);
        if (end == item)
            return false; // not a list of numbers: nothing is refused
        if (listed == page)
            return true;
        item = end;
        while (*item == ' ' || *item == ',')
            ++item;
    }
    return false;
}

bool ReadConnected() {
    CRegExt key;
    if (!key.OpenReadOnly(HKEY_LOCAL_MACHINE, device_key::kPath))
        return true;
    return key.GetDWORD(device_key::kConnected, 1) != 0;
}

uint32_t ReadUnconnectedQueries() {
    CRegExt key;
    if (!key.OpenReadOnly(HKEY_LOCAL_MACHINE, device_key::kPath))
        return 0;
    return key.GetDWORD(device_key::kUnconnectedQueries, 0);
}

bool WriteConnected(bool connected) {
    CRegExt key;
    return key.Create(HKEY_LOCAL_MACHINE, device_key::kPath) && key.SetDWORD(device_key::kConnected, connected ? 1 : 0);
}

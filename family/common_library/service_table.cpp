// CommonLib.dll: the entry point "CommonService" and its table. Slots other
// than 2, 3, 21 and 22 are null: this stand-in offers no other operation.
#include <windows.h>

#include <cstring>

#include "family/common_service.h"
#include "family/common_library/key_copy.h"
#include "family/common_library/product_lookup.h"

namespace {

int VersionCheck(const uint16_t* version) {
    // Compatible with callers built for 0.9.x.
    return version && version[0] == 0 && version[1] == 9 ? 0 : 1;
}

void Terminate() {}

HKEY ProductKeyForFolder(int, const char* programFolder, char* path) {
    if (!path)
        return nullptr;
    std::string settingsKey = common_library::SettingsKeyForFolder(programFolder);
    if (settingsKey.empty() || settingsKey.size() >= 260)
        return nullptr;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    std::memcpy(path, settingsKey.c_str(), settingsKey.size() + 1);
    return key;
}

int CopyKey(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot, const char* destinationPath) {
    return common_library::CopyKey(sourceRoot, sourcePath, destinationRoot, destinationPath) ? 1 : 0;
}

void* g_table[common_slot::kTableSize] = {};

} // namespace

extern "C" __declspec(dllexport) void** CommonService() {
    g_table[common_slot::kVersionCheck] = reinterpret_cast<void*>(&VersionCheck);
    g_table[common_slot::kTerminate] = reinterpret_cast<void*>(&Terminate);
    g_table[common_slot::kProductKey] = reinterpret_cast<void*>(&ProductKeyForFolder);
    g_table[common_slot::kCopyKey] = reinterpret_cast<void*>(&CopyKey);
    return g_table;
}

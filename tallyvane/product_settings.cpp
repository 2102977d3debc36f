#include "product_settings.h"

#include <windows.h>

#include <cstdint>

#include "framework/handles.h"
#include "framework/reg_ext.h"

namespace {
// Common Library slots the monitor uses.
constexpr int kVersionCheckSlot = 2;
constexpr int kTerminateSlot = 3;
constexpr int kProductKeySlot = 21;
constexpr uint16_t kCommonVersion[4] = {0, 9, 1, 0};

using CommonServiceFn = void** (*)();
using VersionCheckFn = int (*)(const uint16_t*);
using TerminateFn = void (*)();
using ProductKeyFn = HKEY (*)(int, const char*, char*);

CString CommonLibraryPath() {
    CRegExt common;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, "Software\\Oskarin Corp\\Common Files"))
        return CString();
    return common.GetString("Common Library", "");
}
} // namespace

ProductSettings ReadProductSettings(const CString& programFolder) {
    ProductSettings settings;
    CString libraryPath = CommonLibraryPath();
    if (libraryPath.IsEmpty())
        return settings;
    UniqueModule library(LoadLibraryA(libraryPath));
    auto service = library ? reinterpret_cast<CommonServiceFn>(GetProcAddress(library.get(), "CommonService"))
                           : nullptr;
    void** table = service ? service() : nullptr;
    if (!table)
        return settings;

    auto versionCheck = reinterpret_cast<VersionCheckFn>(table[kVersionCheckSlot]);
    if (versionCheck(kCommonVersion) != 0)
        return settings;
    char keyPath[261] = "";
    HKEY productKey = reinterpret_cast<ProductKeyFn>(table[kProductKeySlot])(0, programFolder, keyPath);
    if (productKey) {
        CString name;
        {
            // The operation hands over an open key; read it and close it.
            UniqueKey key(productKey);
            char buffer[260] = "";
            DWORD size = sizeof(buffer) - 1, type = 0;
            if (RegQueryValueExA(key.get(), "PRODUCT NAME", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                                 &size) == ERROR_SUCCESS &&
                (type == REG_SZ || type == REG_EXPAND_SZ))
                name = buffer;
        }
        settings.instanceName = name + "0515";
        keyPath[sizeof(keyPath) - 1] = '\0';
        CString monitorPath(keyPath);
        if (monitorPath.Right(1) == "\\")
            monitorPath = monitorPath.Left(monitorPath.GetLength() - 1);
        CRegExt monitor;
        if (monitor.OpenReadOnly(HKEY_CURRENT_USER, monitorPath + "\\Tallyvane"))
            settings.helpFile = monitor.GetString("Help File", "");
    }
    reinterpret_cast<TerminateFn>(table[kTerminateSlot])();
    return settings;
}

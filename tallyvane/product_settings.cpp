#include "product_settings.h"

#include <windows.h>

#include "family/common_service.h"
#include "framework/handles.h"
#include "framework/reg_ext.h"

namespace {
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

    if (reinterpret_cast<CommonVersionCheckFn>(table[common_slot::kVersionCheck])(kCommonLibraryVersion) != 0)
        return settings;
    char keyPath[261] = "";
    HKEY productKey = reinterpret_cast<CommonProductKeyFn>(table[common_slot::kProductKey])(0, programFolder, keyPath);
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
    reinterpret_cast<CommonTerminateFn>(table[common_slot::kTerminate])();
    return settings;
}

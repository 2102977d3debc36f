#include "tallyvane/product_settings.h"

#include <windows.h>

#include "family/common_service.h"
#include "family/library_names.h"
#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/reg_ext.h"
#include "framework/registry_values.h"

namespace {
// Distinguishes the monitor's lock from the other programs' locks of the
// same product.
constexpr char kInstanceSuffix[] = "0515";

CString CommonLibraryPath() {
    CRegExt common;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, family_names::kCommonFilesKey))
        return CString();
    return common.GetString("Common Library", "");
}

CString HelpFileBelow(const char* settingsPath) {
    CString monitorPath(settingsPath);
    if (monitorPath.Right(1) == "\\")
        monitorPath = monitorPath.Left(monitorPath.GetLength() - 1);
    CRegExt monitor;
    if (!monitor.OpenReadOnly(HKEY_CURRENT_USER, monitorPath + "\\Tallyvane"))
        return CString();
    return monitor.GetString("Help File", "");
}
} // namespace

CString InstanceNameOf(HKEY productKey) {
    CString name;
    ReadRegText(productKey, "PRODUCT NAME", name);
    return name + kInstanceSuffix;
}

ProductSettings ReadProductSettings(const CString& programFolder) {
    ProductSettings settings;
    UniqueModule library = LoadLibraryFrom(CommonLibraryPath());
    void** table = LibraryTable(library.get(), "CommonService");
    if (!table)
        return settings;

    if (Slot<CommonVersionCheckFn>(table, common_slot::kVersionCheck)(kCommonLibraryVersion) != 0)
        return settings;
    char keyPath[261] = "";
    // The operation hands over an open key; it is closed once read.
    UniqueKey productKey(Slot<CommonProductKeyFn>(table, common_slot::kProductKey)(0, programFolder, keyPath));
    if (productKey) {
        settings.instanceName = InstanceNameOf(productKey.get());
        productKey.reset();
        keyPath[sizeof(keyPath) - 1] = '\0';
        settings.helpFile = HelpFileBelow(keyPath);
    }
    Slot<CommonTerminateFn>(table, common_slot::kTerminate)();
    return settings;
}

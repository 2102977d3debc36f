#include "quillet/shell/registry_setup.h"

#include <cstdio>

#include "family/common_service.h"
#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "framework/registry_values.h"

namespace {
constexpr REGSAM kProductAccess = KEY_READ | KEY_WRITE | KEY_CREATE_SUB_KEY;
constexpr char kInstallerRegistry[] = "Error : Installer Registry!";

const char* const kWaitSources[kWaitSourceCount] = {"Reflection", "Positive", "Negative", "ADF", "Sheetfed"};

HKEY OpenUserKey(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, kProductAccess, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

CString ReadText(HKEY key, const char* name, bool& found) {
    CString text;
    found = ReadRegText(key, name, text);
    return text;
}

int ReadNumber(HKEY key, const char* name, int fallback) {
    DWORD value = 0;
    return ReadRegNumber(key, name, value) ? static_cast<int>(value) : fallback;
}
} // namespace

RegistrySetup SetUpProductRegistry(SharedSettings& settings, const CString& programFolder) {
    RegistrySetup setup;
    settings.programFolder = programFolder;
    void** common = settings.commonTable;

    char keyPath[261] = "";
    HKEY machineKey = Slot<CommonProductKeyFn>(common, common_slot::kProductKey)(0, programFolder, keyPath);
    if (!machineKey) {
        setup.failure = "Error : System Path!";
        return setup;
    }
    keyPath[sizeof(keyPath) - 1] = '\0';
    {
        UniqueKey fromLibrary(machineKey);
        UniqueKey userKey(OpenUserKey(keyPath));
        // The first start of a user copies the product's settings from the machine's.
        if (!userKey &&
            !Slot<CommonCopyKeyFn>(common, common_slot::kCopyKey)(HKEY_LOCAL_MACHINE, keyPath, HKEY_CURRENT_USER,
                                                                  keyPath)) {
            setup.failure = "Error : Copy Registry!";
            return setup;
        }
    }
    CString productPath(keyPath);
    if (productPath.Right(1) != "\\")
        productPath += "\\";
    settings.productKeyPath = productPath;

    setup.failure = kInstallerRegistry;
    setup.productKey.reset(OpenUserKey(productPath));
    settings.productKey = setup.productKey.get();
    if (!settings.productKey)
        return setup;
    for (int source = 0; source < kWaitSourceCount; ++source) {
        char name[64];
        snprintf(name, sizeof(name), "%s-%s", "ContinueScan Wait Seconds", kWaitSources[source]);
        settings.continueScanWait[source] = ReadNumber(settings.productKey, name, 0);
    }

    bool found = false;
    settings.quilletName = ReadText(settings.productKey, "Quillet Name", found);
    if (!found)
        return setup;
    settings.managerKeyPath = productPath + settings.quilletName;
    setup.managerKey.reset(OpenUserKey(settings.managerKeyPath));
    settings.managerKey = setup.managerKey.get();
    if (!settings.managerKey)
        return setup;

    CRegExt utility;
    if (utility.OpenReadOnly(settings.managerKey, "Scanner Utility")) {
        CString exe;
        if (utility.QueryString("Exe", exe)) {
            setup.scannerUtility = exe;
            setup.scannerUtilityAvailable = PathExists(exe);
        }
    }
    settings.firstRun = ReadNumber(settings.managerKey, "First Run", 1);
    settings.productName = ReadText(settings.productKey, "Product Name", found);
    settings.browseDialogCaption = ReadText(settings.managerKey, "Browse Dialog Caption", found);
    if (settings.browseDialogCaption.IsEmpty())
        return setup;
    setup.failure = nullptr;
    return setup;
}

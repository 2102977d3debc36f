// Stands in for the button manager for one button of an installed product:
// loads the template's plug-in from the program folder, attaches it, edits
// the button's folder, prefix and format through the plug-in's view as a
// user would, applies, and executes the button.
//
//     plugin_host PRODUCT TEMPLATE BUTTON FOLDER PREFIX FORMAT-ENTRY
//
// Prints the temporary folder (where the job file was made) and answers 0
// when every step did what the plug-in interface promises.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "family/library_names.h"
#include "family/plugins/settings_view_ids.h"
#include "family/plugins/tests/host_dialog.h"
#include "family/product_layout.h"
#include "family/shared_settings.h"
#include "family/utility_plugin.h"
#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/registry_snapshot.h"
#include "framework/registry_values.h"

namespace {

namespace ids = settings_view_ids;

// Returns the exit code, so that main can print the reason and leave in one statement.
int Fail(const char* what) {
    std::printf("failed: %s\n", what);
    return 1;
}

// A missing product key and a missing value both give an empty string, which main treats as an
// unknown product.
std::string ProductValue(const std::string& product, const char* name) {
    UniqueKey key;
    CString text;
    const std::string path = std::string(family_names::kProductsKey) + "\\" + product;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS ||
        !ReadRegText(key.get(), name, text))
        return {};
    return text.c_str();
}

// The kind must match a name in the layout table exactly, including case; null means there is no
// such template.
const char* LibraryOf(const std::string& kind) {
    for (const auto& t : product_layout::kTemplates)
        if (kind == t.kind)
            return t.dll;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7)
        return Fail("usage: plugin_host PRODUCT TEMPLATE BUTTON FOLDER PREFIX FORMAT-ENTRY");
    const std::string product = argv[1], kind = argv[2];
    const int button = std::atoi(argv[3]);
    const char* library = LibraryOf(kind);
    const std::string folder =
        WithFinalBackslash(ProductValue(product, "Program Folder").c_str()).c_str();
    const std::string productKey = ProductValue(product, "Settings Key");
    if (!library || folder.empty() || productKey.empty())
        return Fail("no such product or template");

    SharedSettings settings{};
    UniqueKey managerKey;
    settings.programFolder = folder.c_str();
    settings.managerKeyPath = (productKey + "\\" + product_layout::kQuilletName).c_str();
    settings.browseDialogCaption = "Select the folder";
    settings.connection = reinterpret_cast<HANDLE>(1); // the button manager's "connected"
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings.managerKeyPath.c_str(), 0, KEY_READ,
                      managerKey.put()) != ERROR_SUCCESS)
        return Fail("the user's manager key is missing (start the button manager once)");
    settings.managerKey = managerKey.get();

    HostDialog dialog;
    if (!dialog.Create())
        return Fail("dialog");
    UniqueModule plugin(LoadLibraryA((folder + library).c_str()));
    void** table = LibraryTable(plugin.get(), kUtilityEntryName);
    if (!table)
        return Fail("the installed plug-in has no table");

    UtilityContext context{};
    context.buttonNumber = button;
    if (!context.templateKey.OpenReadWrite(
            HKEY_CURRENT_USER, (std::string(settings.managerKeyPath) + "\\" + kind).c_str()))
        return Fail("template key");
    context.settingsArea = RECT{10, 10, 420, 120};
    context.dialog = &dialog;
    context.available = 1;
    if (Slot<UtilityProbeFn>(table, utility_slot::kProbe)(&context, &settings) != 0)
        return Fail("probe");
    // As the button manager does for a button read the first time: its
    // settings start as a copy of the template's "Default".
    const std::string buttonKey = std::to_string(button);
    if (!TakeRegistrySnapshot(context.templateKey.GetKey(), buttonKey.c_str()).exists &&
        !RestoreRegistrySnapshot(context.templateKey.GetKey(), buttonKey.c_str(),
                                 TakeRegistrySnapshot(context.templateKey.GetKey(), "Default")))
        return Fail("the button's settings from the template's Default");
    if (!Slot<UtilityProbeFn>(table, utility_slot::kAttach)(&context, &settings))
        return Fail("attach");

    Slot<UtilityShowFn>(table, utility_slot::kShowView)(&context, 1);
    HWND view = FindWindowExA(dialog.GetSafeHwnd(), nullptr, kSettingsViewClass, nullptr);
    if (!view)
        return Fail("no settings view");
    SetDlgItemTextA(view, ids::kFolder, argv[4]);
    SetDlgItemTextA(view, ids::kPrefix, argv[5]);
    HWND formats = GetDlgItem(view, ids::kFormat);
    SendMessageA(formats, CB_SETCURSEL, std::atoi(argv[6]) - 1, 0);
    SendMessageA(view, WM_COMMAND, MAKEWPARAM(ids::kFormat, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(formats));
    if (dialog.settingsChanged != 3)
        return Fail("the view did not announce its three edits");
    Slot<UtilityTextFn>(table, utility_slot::kSetDescription)(&context,
                                                              "Executed by the plug-in host");
    if (!Slot<UtilityQueryFn>(table, utility_slot::kReady)(&context))
        return Fail("not ready while connected");

    Slot<UtilityFn>(table, utility_slot::kExecute)(&context);

    Slot<UtilityFn>(table, utility_slot::kDetach)(&context);
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    std::printf("temp=%s\n", temp);
    return 0;
}

/*
 * Builds the registry key name from the product name in one place, so that writing the entry and
 * removing it act on the same key.
 */
#include "family/setup/uninstall_entry.h"

#include <windows.h>

#include "family/setup/reg_writer.h"

std::string UninstallEntryKey(const std::string& productName) {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName;
}

bool WriteUninstallEntry(const Product& product) {
    RegWriter entry(HKEY_LOCAL_MACHINE, UninstallEntryKey(product.name));
    entry.Text("DisplayName", product.name);
    entry.Text("Publisher", "Oskarin Corp");
    entry.Text("InstallLocation", product.folder);
    entry.Text("DisplayIcon", product.folder + "Quillet.exe");
    // The quotes keep a folder or product name with spaces in one argument; the folder is joined
    // without a separator, so it must end in a backslash.
    entry.Text("UninstallString",
               "\"" + product.folder + kSetupProgram + "\" uninstall /product \"" + product.name + "\"");
    entry.Dword("NoModify", 1);
    entry.Dword("NoRepair", 1);
    return entry.Failures() == 0;
}

bool RemoveUninstallEntry(const std::string& productName) {
    return DeleteTree(HKEY_LOCAL_MACHINE, UninstallEntryKey(productName));
}

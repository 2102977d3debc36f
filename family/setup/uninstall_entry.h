// The product's entry in the system's list of installed programs (HKLM
// "...\CurrentVersion\Uninstall\<product>"). It is written last, when
// everything else is in place, so its key is the mark of a complete
// installation; its uninstall command is the set-up copied into the program
// folder.
#pragma once
#include <string>

#include "family/setup/product.h"

constexpr char kSetupProgram[] = "ProductSetup.exe";

std::string UninstallEntryKey(const std::string& productName);
// False when a value cannot be written.
bool WriteUninstallEntry(const Product& product);
// False when the key is there and cannot be removed.
bool RemoveUninstallEntry(const std::string& productName);

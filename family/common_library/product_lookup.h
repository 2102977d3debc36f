// Which product is installed in a program folder, as the product set-up
// recorded it below HKLM "...\Common Files\Products".
#pragma once
#include <windows.h>

#include <string>

namespace common_library {
// A folder in a comparable form: full, long, lower case, ending in "\".
std::string ComparableFolder(const std::string& folder);
// The settings key path of the product installed in the folder; empty when none.
std::string SettingsKeyForFolder(const char* programFolder);
} // namespace common_library

// One product as the set-up installs it.
#pragma once
#include <string>

struct Product {
    std::string name;          // "Product Name"
    std::string folder;        // program folder, ends with "\"
    std::string settingsKey;   // HKLM (and, after the first start, HKCU) product key path
    std::string commonFolder;  // folder of the shared libraries, ends with "\"
    std::string documents;     // folder below which the templates save, ends with "\"
};

struct SettingTexts;

// Writes the product key with every default and the templates'
// job-file defaults, their texts in one language; answers the number of
// failed writes.
int WriteProductSettings(const Product& product, const SettingTexts& texts);

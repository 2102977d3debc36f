#include "family/common_library/product_lookup.h"

#include <cctype>

#include "family/library_names.h"
#include "framework/handles.h"
#include "framework/registry_values.h"

namespace common_library {
namespace {

std::string ReadText(HKEY key, const char* name) {
    CString text;
    return ReadRegText(key, name, text) ? std::string(text.c_str()) : std::string();
}

} // namespace

std::string ComparableFolder(const std::string& folder) {
    if (folder.empty() || folder.size() >= MAX_PATH)
        return std::string();
    char full[MAX_PATH], longName[MAX_PATH];
    std::string result = folder;
    DWORD n = GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH)
        result = full;
    n = GetLongPathNameA(result.c_str(), longName, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
        result = longName;
    for (char& c : result)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (result.back() != '\\')
        result += '\\';
    return result;
}

std::string SettingsKeyForFolder(const char* programFolder) {
    if (!programFolder)
        return std::string();
    const std::string wanted = ComparableFolder(programFolder);
    if (wanted.empty())
        return std::string();
    UniqueKey products;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, family_names::kProductsKey, 0, KEY_READ, products.put()) != ERROR_SUCCESS)
        return std::string();
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(products.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        UniqueKey product;
        if (RegOpenKeyExA(products.get(), name, 0, KEY_READ, product.put()) != ERROR_SUCCESS)
            continue;
        if (ComparableFolder(ReadText(product.get(), "Program Folder")) == wanted)
            return ReadText(product.get(), "Settings Key");
    }
    return std::string();
}

} // namespace common_library

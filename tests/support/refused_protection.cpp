#include "test_support/refused_protection.h"

#include "framework/handles.h"

namespace test_support {
namespace {

constexpr char kProvidersKey[] = "Software\\Microsoft\\Cryptography\\Defaults\\Provider";
constexpr char kLibraryValue[] = "Image Path";

} // namespace

RefusedProtection::RefusedProtection() {
    UniqueKey providers;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProvidersKey, 0, KEY_ENUMERATE_SUB_KEYS, providers.put()) != ERROR_SUCCESS)
        return;
    std::vector<std::string> names;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(providers.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name);
    }
    for (const std::string& provider : names) {
        const std::string keyPath = std::string(kProvidersKey) + "\\" + provider;
        char library[MAX_PATH] = "";
        DWORD size = sizeof library, type = 0;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, keyPath.c_str(), kLibraryValue,
                         RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, library,
                         &size) != ERROR_SUCCESS)
            continue;
        if (RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, keyPath.c_str(), kLibraryValue) == ERROR_SUCCESS)
            m_removed.push_back({provider, library, type});
    }
}

RefusedProtection::~RefusedProtection() {
    for (const Removed& removed : m_removed) {
        const std::string keyPath = std::string(kProvidersKey) + "\\" + removed.provider;
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, keyPath.c_str(), kLibraryValue, removed.type, removed.library.c_str(),
                        static_cast<DWORD>(removed.library.size() + 1));
    }
}

} // namespace test_support

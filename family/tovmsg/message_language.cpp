// Which language the messages speak. The set-up records the language the user
// chose on the CD for the product; a library without such a record (or outside
// any product's folder) follows the user's interface language.
#include "family/tovmsg/messages.h"

#include "family/product_layout.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/registry_values.h"
#include "family/common_library/product_lookup.h"

namespace tovmsg {
namespace {

LANGID RecordedLanguage() {
    const HMODULE library = ModuleHolding(reinterpret_cast<const void*>(&RecordedLanguage));
    const std::string settingsKey = common_library::SettingsKeyForFolder(ModuleFolder(library).c_str());
    UniqueKey key;
    DWORD language = 0;
    if (settingsKey.empty() ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS ||
        !ReadRegNumber(key.get(), product_layout::kLanguageValue, language) || language > 0xffff)
        return 0;
    return static_cast<LANGID>(language);
}

} // namespace

LANGID MessageLanguage() {
    static const LANGID language = [] {
        const LANGID recorded = RecordedLanguage();
        return recorded ? recorded : GetUserDefaultUILanguage();
    }();
    return language;
}

} // namespace tovmsg

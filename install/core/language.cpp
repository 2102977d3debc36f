/*
 * Picks the start-up language by asking Model.ini, key by key, whether it has text for the user's
 * language or a relative with the same low byte.
 */
#include "install/core/language.h"

#include <cstdio>
#include <vector>

std::string FormLanguageKey(int languageId) {
    char text[16];
    snprintf(text, sizeof(text), "%.4d", languageId);
    return text;
}

LANGID ProbeLanguageId(LANGID userLanguage, const std::function<bool(const std::string& key)>& hasEntry) {
    if (hasEntry(FormLanguageKey(userLanguage)))
        return userLanguage;
    // For 3079 (low byte 7) the keys tried are "0007", "0263", "0519" and so on, reaching "1031"
    // at h = 4, so the lowest known one wins.
    for (int h = 0; h <= 254; ++h) {
        LANGID candidate = static_cast<LANGID>((h << 8) | (userLanguage & 0xff));
        if (hasEntry(FormLanguageKey(candidate)))
            return candidate;
    }
    return userLanguage;
}

LANGID ChooseStartupLanguage(const std::string& modelIniPath) {
    constexpr DWORD kValueChars = 500;
    std::vector<char> value(kValueChars + 1, '\0');
    auto hasEntry = [&](const std::string& key) {
        value[0] = '\0';
        GetPrivateProfileStringA("Scanner Not Found", key.c_str(), "", value.data(), kValueChars,
                                 modelIniPath.c_str());
        return value[0] != '\0';
    };
    return ProbeLanguageId(GetUserDefaultLangID(), hasEntry);
}

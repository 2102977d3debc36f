// The language key: the language identifier as four-digit decimal
// text, and the start-up probe for another sub-language of the user's language.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// "%.4d": 1033 gives "1033", 9 gives "0009".
std::string FormLanguageKey(int languageId);

// The user's identifier when `hasEntry` knows its key; otherwise the first
// other sub-language of the same primary language, (h << 8) | low byte for h
// from 0 to 254, that it knows; otherwise the user's identifier.
LANGID ProbeLanguageId(LANGID userLanguage, const std::function<bool(const std::string& key)>& hasEntry);

// The probe against Model.ini [Scanner Not Found] (profile reader, 500 characters).
LANGID ChooseStartupLanguage(const std::string& modelIniPath);

// The rule texts by which an installed application is found: where its
// program path is kept ("Exe RegPath") and a number that must be set
// ("Extra Checked RegPath"), each as comma-separated fields.
#pragma once
#include <windows.h>

#include "framework/string.h"

// root, key path, value name ("0": the key's default value), sub-path.
struct ExeRule {
    HKEY root = HKEY_CURRENT_USER;
    CString keyPath;
    CString valueName; // empty: the default value
    CString subPath;   // as written; may be empty or "0"
};

// root, key path, value name, decimal number.
struct ExtraRule {
    HKEY root = HKEY_CURRENT_USER;
    CString keyPath;
    CString valueName;
    DWORD number = 0;
};

// How the sub-path joins the value: left out when empty or "0", or (for the
// older Readiris keys) left out only when empty.
enum class SubPathRule { kSkipEmptyOrZero, kSkipEmpty };

// False when a field is missing (the sub-path may be) or the key path is empty.
bool ParseExeRule(const char* text, ExeRule& rule);
// False when a field is missing or the number is no decimal number.
bool ParseExtraRule(const char* text, ExtraRule& rule);

// The path that the rule's registry value and sub-path make; empty when the
// key or value is missing, not a text or empty.
CString ResolveExeRule(const ExeRule& rule, SubPathRule subPath);
// The value exists, is a 32-bit number and equals the rule's number.
bool ExtraRulePasses(const ExtraRule& rule);

// Installation specifications and value expansion.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

class IniTable;

// What the placeholders of an installation entry's parameters are replaced by.
struct SpecContext {
    std::string systemDrive;                    // "%1", e.g. "C:"
    std::function<std::string()> programFiles;  // "%2", read only when needed
    std::string installPath;                    // "%3"
    int languageId = 0;                         // "%DT", "%HT"
    std::string languageCode;                   // "%Dt", "%Ht": AP.INI [LANGUAGE] code
};

// Expands `spec` in place (markers "&", "@", "#", the root written out, the
// placeholders); returns field 5 as it stood before placeholder replacement.
// Safe forms where a comma is missing: a field without its closing comma runs
// to the end of the line and is the last one, so a line without a comma after
// field 5 has an empty program and no parameters (nothing is replaced).
std::string ExpandInstallSpec(std::string& spec, const SpecContext& context);

// Modes of CheckInstallMark.
enum MarkMode { kMarkTest = 0, kMarkCreate = 1, kMarkTestValue = 2, kMarkTestOnly = 3 };
constexpr LONG kMarkNoRoot = -1;
constexpr LONG kMarkNoValue = 10;

// 0 when the mark (and where required its non-zero "INSTALLED") is present;
// -1 without a root name, 10 without the value, else the platform's error. A
// path without a sub-key below the root (no backslash, or nothing after it)
// names no mark: it counts as absent (ERROR_FILE_NOT_FOUND) and is never created.
LONG CheckInstallMark(const std::string& text, bool requireValue, int mode);

// Replaces every "%1" by the first and then every "%2" by the second display
// name of `model`: Model.ini [model] <languageKey>, "first,second" (without a
// comma the first name is empty and the whole value is the second).
void SubstituteModelNames(std::string& text, IniTable& modelTable, const std::string& model,
                          const std::string& languageKey);

// Removes spaces and tabs at both ends, in place.
void TrimText(std::string& text);

// Every occurrence of `from` in `text` replaced by `to`; the number replaced.
int ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// The text before the first comma (all of it without a comma), and after it (empty without one).
std::string BeforeFirstComma(const std::string& text);
std::string AfterFirstComma(const std::string& text);
// The text after the last comma (all of it without a comma).
std::string AfterLastComma(const std::string& text);

/*
 * Handles the comma-separated installation specifications and the registry keys that mark a model
 * as installed. ExpandInstallSpec rewrites a line in place, writing out the registry root and
 * filling in placeholders. CheckInstallMark then finds that root by its name and tests or creates
 * the key, so a line with "%4" or "%5" must be expanded first. The small text helpers serve the
 * "first,second" entries of the configuration files too.
 */
#include "install/core/install_spec.h"

#include <cstdio>
#include <cstdlib>

#include "framework/handles.h"
#include "framework/registry_values.h"
#include "install/core/ini_table.h"

namespace {
constexpr size_t npos = std::string::npos;
const char kCurrentUser[] = "HKEY_CURRENT_USER";
const char kLocalMachine[] = "HKEY_LOCAL_MACHINE";

// Inserts `marker` before the last character of the field that starts at
// `start` (one before its closing comma, at least 0); returns where the next field starts, npos
// when the field had no closing comma (it was the last one).
size_t MarkField(std::string& line, size_t start, char marker) {
    // Passing npos through lets calls be chained without a test after each one.
    if (start == npos || start > line.size())
        return npos;
    size_t comma = line.find(',', start);
    size_t end = comma == npos ? line.size() : comma;
    line.insert(end == 0 ? 0 : end - 1, 1, marker);
    // One step over the comma and one for the inserted marker: "ab,cd" becomes "a&b,cd" and the
    // next field starts at 2 + 2 = 4.
    return comma == npos ? npos : comma + 2;
}

std::string FormatNumber(const char* format, int value) {
    char text[32];
    snprintf(text, sizeof(text), format, value);
    return text;
}

// Replaces in both parts (the line is head + parameters; a placeholder never
// spans the comma between them).
void ReplaceInLine(std::string& head, std::string& params, const std::string& from, const std::string& to) {
    ReplaceAll(head, from, to);
    ReplaceAll(params, from, to);
}
} // namespace

int ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return 0;
    int count = 0;
    // Goes on behind the inserted text, so a replacement that contains the searched text cannot
    // loop forever.
    for (size_t at = text.find(from); at != npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

std::string BeforeFirstComma(const std::string& text) { return text.substr(0, text.find(',')); }

std::string AfterFirstComma(const std::string& text) {
    size_t comma = text.find(',');
    // Without a comma the result is empty, whereas BeforeFirstComma and AfterLastComma return the
    // whole text.
    return comma == npos ? std::string() : text.substr(comma + 1);
}

std::string AfterLastComma(const std::string& text) {
    size_t comma = text.rfind(',');
    return comma == npos ? text : text.substr(comma + 1);
}

void TrimText(std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == npos) {
        text.clear();
        return;
    }
    size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
}

// Example with system drive "C:": "ab,%5\SOFTWARE\X,cd,ef,setup.exe,/p %1" becomes
// "a&b,HKEY_LOCAL_MACHINE\SOFTWARE\X,c@d,e#f,setup.exe,/p C:" and "setup.exe" is returned. An
// empty result does not mean an untouched line: the markers and the root set before the return
// stay in it.
std::string ExpandInstallSpec(std::string& spec, const SpecContext& context) {
    if (spec.empty())
        return std::string();
    // Field 1: "&" before its last character.
    size_t field2 = MarkField(spec, 0, '&');
    if (field2 == npos)
        return std::string();
    // Field 2: the two characters at the first "%" (or at the start of the
    // line) make way for the root's name.
    size_t field2Comma = spec.find(',', field2);
    std::string mark = spec.substr(field2, field2Comma == npos ? npos : field2Comma - field2);
    size_t percent = spec.find('%', field2);
    size_t at = percent == npos ? 0 : percent;
    spec.erase(at, 2);
    // With neither placeholder in field 2 nothing is inserted, and CheckInstallMark finds no root
    // unless the line spells one out.
    std::string root = mark.find("%4") != npos ? kCurrentUser : mark.find("%5") != npos ? kLocalMachine : "";
    spec.insert(at, root);
    // Finds field 2 again after the edit. Without a "%" the two characters went from the front, so
    // it moved back by two; with one inside the field the search starts behind the root's name; a
    // later "%" leaves its start unchanged.
    size_t searchFrom = percent == npos ? (field2 >= 2 ? field2 - 2 : 0)
                                        : (percent < field2Comma ? at + root.size() : field2);
    size_t comma = spec.find(',', searchFrom);
    if (comma == npos)
        return std::string();
    // Fields 3 and 4: "@" and "#".
    size_t field4 = MarkField(spec, comma + 1, '@');
    size_t field5 = MarkField(spec, field4, '#');
    if (field5 == npos)
        return std::string();
    size_t field5Comma = spec.find(',', field5);
    if (field5Comma == npos)
        return std::string(); // no sixth field: no program, nothing to replace
    std::string program = spec.substr(field5, field5Comma - field5);

    // The head keeps the comma, so joining both parts restores the line.
    std::string head = spec.substr(0, field5Comma + 1);
    std::string params = spec.substr(field5Comma + 1);
    // The parameters alone decide, and only the first kind found is replaced: with "%1 %3" the
    // "%3" stays. A placeholder that occurs only in the head stays too.
    if (params.find("%1") != npos)
        ReplaceInLine(head, params, "%1", context.systemDrive);
    else if (params.find("%2") != npos)
        ReplaceInLine(head, params, "%2", context.programFiles ? context.programFiles() : std::string());
    else if (params.find("%3") != npos)
        ReplaceInLine(head, params, "%3", context.installPath);

    // A second, independent choice, sensitive to case. For 1033 "%DT" gives "1033" and "%HT" gives
    // "0409"; the forms with a small "t" use the language code from AP.INI instead of the
    // identifier.
    if (params.find("%DT") != npos)
        ReplaceInLine(head, params, "%DT", FormatNumber("%.4d", context.languageId));
    else if (params.find("%HT") != npos)
        ReplaceInLine(head, params, "%HT", FormatNumber("%.4x", context.languageId));
    else if (params.find("%Dt") != npos)
        ReplaceInLine(head, params, "%Dt", context.languageCode);
    else if (params.find("%Ht") != npos)
        ReplaceInLine(head, params, "%Ht", FormatNumber("%.4x", atoi(context.languageCode.c_str())));
    spec = head + params;
    return program;
}

LONG CheckInstallMark(const std::string& text, bool requireValue, int mode) {
    HKEY root = HKEY_CURRENT_USER;
    size_t at = text.find(kCurrentUser);
    if (at == npos) {
        at = text.find(kLocalMachine);
        root = HKEY_LOCAL_MACHINE;
    }
    if (at == npos)
        return kMarkNoRoot;
    const size_t comma = text.find(',', at);
    // The path ends at the next comma, so the fields behind it do not matter; its sub-key is all
    // that follows the first backslash.
    const std::string path = text.substr(at, comma == npos ? npos : comma - at);
    const size_t slash = path.find('\\');
    const std::string subKey = slash == npos ? std::string() : path.substr(slash + 1);
    // Without a sub-key the path names the root itself, which is no mark:
    // opening it would always succeed and creating it would create nothing.
    if (subKey.empty())
        return ERROR_FILE_NOT_FOUND;

    UniqueKey key;
    LONG status = RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key.put());
    if (status == ERROR_SUCCESS) {
        // Here an existing key is not enough: its "INSTALLED" value must be readable and not zero.
        if (mode == kMarkTestValue || requireValue) {
            DWORD value = 0;
            if (!ReadRegSmallNumber(key.get(), "INSTALLED", value) || value == 0)
                status = kMarkNoValue;
        }
        return status;
    }
    // Reached after any failure to open, not just a missing key; the caller then gets the status
    // of the creation. No "INSTALLED" value is written.
    if (mode == kMarkCreate) {
        UniqueKey created;
        status = RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, created.put(), nullptr);
    }
    return status;
}

void SubstituteModelNames(std::string& text, IniTable& modelTable, const std::string& model,
                          const std::string& languageKey) {
    // The section is named after the model and holds "first,second" for each language.
    const std::string names = modelTable.Value(model, languageKey);
    size_t comma = names.find(',');
    // "A,B" puts A for "%1" and B for "%2"; a lone "B" goes to "%2" and every "%1" vanishes.
    std::string first = comma == npos ? std::string() : names.substr(0, comma);
    std::string second = comma == npos ? names : names.substr(comma + 1);
    ReplaceAll(text, "%1", first);
    ReplaceAll(text, "%2", second);
}

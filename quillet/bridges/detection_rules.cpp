#include "quillet/bridges/detection_rules.h"

#include <cerrno>
#include <cstdlib>

#include "framework/reg_ext.h"

namespace {
// Splits at the first (count - 1) commas; the last field keeps any further
// commas. The number of fields found (0 for an empty text).
int SplitFields(const char* text, CString* fields, int count) {
    const CString whole = text ? text : "";
    if (whole.IsEmpty())
        return 0;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int comma = i < count - 1 ? whole.Find(',', start) : -1;
        if (comma < 0) {
            fields[i] = whole.Mid(start);
            return i + 1;
        }
        fields[i] = whole.Mid(start, comma - start);
        start = comma + 1;
    }
    return count;
}

HKEY RootOf(const CString& field) {
    CString root = field;
    root.Trim();
    return root == "1" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

CString ValueNameOf(const CString& field) { return field == "0" ? CString() : field; }
} // namespace

bool ParseExeRule(const char* text, ExeRule& rule) {
    CString fields[4];
    const int count = SplitFields(text, fields, 4);
    if (count < 3 || fields[1].IsEmpty())
        return false;
    rule.root = RootOf(fields[0]);
    rule.keyPath = fields[1];
    rule.valueName = ValueNameOf(fields[2]);
    rule.subPath = count == 4 ? fields[3] : CString();
    return true;
}

bool ParseExtraRule(const char* text, ExtraRule& rule) {
    CString fields[4];
    if (SplitFields(text, fields, 4) < 4 || fields[1].IsEmpty())
        return false;
    CString number = fields[3];
    number.Trim();
    if (number.IsEmpty())
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = strtoul(number, &end, 10);
    if (*end != '\0' || errno == ERANGE || number[0] == '-' || value > 0xFFFFFFFFul)
        return false;
    rule.root = RootOf(fields[0]);
    rule.keyPath = fields[1];
    rule.valueName = ValueNameOf(fields[2]);
    rule.number = static_cast<DWORD>(value);
    return true;
}

CString ResolveExeRule(const ExeRule& rule, SubPathRule subPath) {
    CRegExt key;
    if (!key.OpenReadOnly(rule.root, rule.keyPath))
        return CString();
    CString path;
    if (!key.QueryString(rule.valueName, path) || path.IsEmpty())
        return CString();
    const bool skip = rule.subPath.IsEmpty() || (subPath == SubPathRule::kSkipEmptyOrZero && rule.subPath == "0");
    if (!skip)
        path += "\\" + rule.subPath;
    return path;
}

bool ExtraRulePasses(const ExtraRule& rule) {
    CRegExt key;
    DWORD value = 0;
    return key.OpenReadOnly(rule.root, rule.keyPath) && key.QueryDWORD(rule.valueName, value) &&
           value == rule.number;
}

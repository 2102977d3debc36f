#include "quillet/jobs/naming_patterns.h"

#include <windows.h>
#include <oleauto.h>

#include <cstring>
#include <initializer_list>

namespace {
bool SameSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// What turns a name into a path: folder separators and the drive's colon.
constexpr const char* kPathCharacters = "/:\\";

// Serial numbers wider than this would not fit a file name anyway.
constexpr int kMaxPad = 200;
int FormatPad(int pad) { return pad < 0 ? 0 : (pad > kMaxPad ? kMaxPad : pad); }
} // namespace

FormatCodeInfo DescribeFormatCode(int code) {
    switch (code) {
    case 1:
        return {"bmp", kFormatBmp, FormatQuality::kUnchanged};
    case 2:
        return {"jpg", kFormatJpeg, FormatQuality::kJpeg};
    case 3:
    case 4:
    case 11:
    case 12:
        return {"tif", kFormatTiff, FormatQuality::kTiff};
    case 5:
        return {"png", kFormatPng, FormatQuality::kUnchanged};
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
        return {"pdf", -1, FormatQuality::kUnchanged};
    default:
        return {"", -1, FormatQuality::kUnchanged};
    }
}

CString FixedPatternName(const SYSTEMTIME& now, const NamingRules& rules, const char* amText, const char* pmText) {
    CString pattern = rules.timeFormat ? "%02d-" : "%04d-";
    pattern += "%02d-%02d-%s-%02d-%02d";
    if (rules.separator == 0)
        pattern.Replace("-", "");
    else if (rules.separator == 2)
        pattern.Replace("-", ".");
    CString hour;
    if (rules.hourStyle)
        hour.Format("%02d", now.wHour);
    else if (now.wHour < 12)
        hour.Format("%s%02d", amText, now.wHour);
    else
        hour.Format("%s%02d", pmText, now.wHour - 12);
    CString name;
    name.Format(pattern, now.wYear, now.wMonth, now.wDay, hour.c_str(), now.wMinute, now.wSecond);
    return name;
}

CString LocaleDateTimeName(const SYSTEMTIME& now) {
    CString name;
    DATE date = 0;
    BSTR text = nullptr;
    if (!SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&now), &date) ||
        FAILED(VarBstrFromDate(date, LANG_USER_DEFAULT, VAR_FORMAT_NOSUBSTITUTE, &text)))
        return name;
    const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length > 1) {
        WideCharToMultiByte(CP_ACP, 0, text, -1, name.GetBuffer(length), length, nullptr, nullptr);
        name.ReleaseBuffer();
    }
    SysFreeString(text);
    char dateSeparator[21] = "";
    char timeSeparator[21] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, dateSeparator, sizeof(dateSeparator));
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, timeSeparator, sizeof(timeSeparator));
    return PlainLocaleName(name, dateSeparator, timeSeparator);
}

CString PlainLocaleName(CString text, const char* dateSeparator, const char* timeSeparator) {
    for (const char* separator : {dateSeparator, timeSeparator}) {
        if (separator && separator[0] && strpbrk(separator, kPathCharacters))
            text.Replace(separator, "-");
    }
    // A user's date or time format may write these as literals beside other
    // separators; left in, the name would name a folder or a drive.
    for (char* c = text.GetBuffer(text.GetLength() + 1); *c; ++c) {
        if (strchr(kPathCharacters, *c))
            *c = '-';
    }
    text.ReleaseBuffer();
    return text;
}

CString SameSecondSuffix(const SYSTEMTIME& now, const SYSTEMTIME& reference, int& counter) {
    if (SameSecond(now, reference))
        ++counter;
    else
        counter = 1;
    CString suffix;
    suffix.Format("-%02d", counter);
    return suffix;
}

int64_t SerialLimit(int pad) {
    if (pad < 1)
        return 1;
    int64_t limit = 1;
    // Beyond 18 digits every 32-bit serial number fits.
    for (int i = 0; i < pad && i < 18; ++i)
        limit *= 10;
    return limit;
}

CString SerialName(const CString& prefix, int serial, int pad, const char* extension) {
    CString name;
    name.Format("%s%0*d.%s", prefix.c_str(), FormatPad(pad), serial, extension);
    return name;
}

CString OverwriteSafeName(const CString& prefix, int serial, int pad, const SYSTEMTIME& now, const char* extension) {
    CString name;
    name.Format("%s%0*d-%04d%02d%02d%02d%02d%02d.%s", prefix.c_str(), FormatPad(pad), serial, now.wYear, now.wMonth,
                now.wDay, now.wHour, now.wMinute, now.wSecond, extension);
    return name;
}

CString TimeStampName(const SYSTEMTIME& now, const char* extension) {
    CString name;
    name.Format("%02d%02d%02d%02d%02d%02d%02d.%s", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond, now.wMilliseconds, extension);
    return name;
}

bool HasIllegalPrefixCharacter(const char* prefix) { return strpbrk(prefix, "\\/:*?\"<>|,;") != nullptr; }

bool PrefixLeavesFolder(const char* prefix) { return strpbrk(prefix, kPathCharacters) != nullptr; }

int EnsureFolder(const char* path) {
    CString built;
    bool first = true;
    const char* part = path;
    // A network folder's first part is its share, "\\server\share\": the
    // server's name alone would be looked for in the current folder.
    if (part[0] == '\\' && part[1] == '\\') {
        const char* serverEnd = strchr(part + 2, '\\');
        if (!serverEnd || serverEnd == part + 2 || !serverEnd[1] || serverEnd[1] == '\\')
            return 0;
        const char* shareEnd = strchr(serverEnd + 1, '\\');
        built = CString(part, shareEnd ? static_cast<int>(shareEnd - part) : static_cast<int>(strlen(part))) + "\\";
        if (GetFileAttributesA(built) == INVALID_FILE_ATTRIBUTES)
            return 0;
        if (!shareEnd)
            return 1;
        first = false;
        part = shareEnd + 1;
    }
    while (*part) {
        const char* end = strchr(part, '\\');
        const int length = end ? static_cast<int>(end - part) : static_cast<int>(strlen(part));
        if (length > 0) {
            built += CString(part, length);
            built += "\\";
            if (first) {
                if (GetFileAttributesA(built) == INVALID_FILE_ATTRIBUTES)
                    return 0;
                first = false;
            } else if (GetFileAttributesA(built) == INVALID_FILE_ATTRIBUTES) {
                CreateDirectoryA(built, nullptr);
            }
        }
        if (!end)
            break;
        part = end + 1;
    }
    return 1;
}

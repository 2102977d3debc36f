// Finding an application in the list below the manager key and its
// installed program through the version keys of its entry.
#include <windows.h>

#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/bridges/application_names.h"
#include "quillet/bridges/application_setup.h"
#include "quillet/bridges/detection_rules.h"

namespace {
// Lists and version keys end at their first hole; this many is more than
// any installation writes and keeps a damaged registry from looping long.
constexpr int kMaxNumbered = 1000;

struct Member {
    const char* name;
    const char* versionPattern;
    bool extraCheck;       // "Extra Checked RegPath" decides
    int resultNotFound;    // what detection answers without a program
};

const Member kMembers[] = {
    {"di express", "HWOCR %d", true, 0},   {"finereader", "FineReader %d", false, 0},
    {"maxreader", "MaxReader %d", true, 0}, {"thocr", "THOCR %d", false, 1},
    {"bizcard", "BizCard %d", false, 0},   {"cardiris", "CardIris %d", false, 0},
    {"hotcard", "HotCard %d", false, 1},   {"kkyfile", "KKYFile %d", false, 0},
    {"kkypost", "KKYPost %d", false, 0},
};

// The program path of a version key whose rule names an existing file.
CString ExistingProgram(CRegExt& version, const char* valueName, SubPathRule subPath) {
    CString text;
    ExeRule rule;
    if (!version.QueryString(valueName, text) || !ParseExeRule(text, rule))
        return CString();
    const CString path = ResolveExeRule(rule, subPath);
    return !path.IsEmpty() && FileExists(path) ? path : CString();
}

bool ExtraCheckAllows(CRegExt& version) {
    CString text;
    if (!version.QueryString("Extra Checked RegPath", text))
        return true;
    ExtraRule rule;
    return ParseExtraRule(text, rule) && ExtraRulePasses(rule);
}

void ReadFineReaderValues(CRegExt& version, const CString& versionPath, HKEY managerKey, const CProfile& jobFile,
                          DetectedApplication& detected) {
    detected.supportPdf = static_cast<int>(version.GetDWORD("Support PDF", 0));
    detected.supportLanguage = static_cast<int>(version.GetDWORD("Support Language", 0));
    detected.supportOptionsDialog = static_cast<int>(version.GetDWORD("Support Options Dialog", 0));
    detected.acceptInputFileFormat = static_cast<int>(version.GetDWORD("Accept Input File Format", 0));
    detected.languageName = "english";
    char valueName[16];
    wsprintfA(valueName, "%d", jobFile.GetInt("FineReader", "Primary Language", 16));
    CRegExt languages;
    CString entry;
    if (languages.OpenReadOnly(managerKey, versionPath + "\\language") && languages.QueryString(valueName, entry)) {
        const int comma = entry.Find(',');
        if (comma >= 0) {
            CString name = entry.Mid(comma + 1);
            const int next = name.Find(',');
            detected.languageName = next >= 0 ? name.Left(next) : name;
        }
    }
}

int DetectReadiris(HKEY managerKey, const CString& entryKey, DetectedApplication& detected) {
    static const struct {
        const char* key;
        SubPathRule subPath;
        int version10;
    } kVersions[] = {{"ReadIris 10", SubPathRule::kSkipEmptyOrZero, 1}, {"ReadIris 9", SubPathRule::kSkipEmpty, 0}};
    for (const auto& candidate : kVersions) {
        CRegExt version;
        if (!version.OpenReadOnly(managerKey, entryKey + "\\" + candidate.key))
            continue;
        for (int i = 1; i <= kMaxNumbered; ++i) {
            char valueName[32];
            wsprintfA(valueName, "Exe RegPath %d", i);
            if (!version.HasValue(valueName))
                break;
            const CString program = ExistingProgram(version, valueName, candidate.subPath);
            if (program.IsEmpty())
                continue;
            detected.programPath = program;
            detected.version10 = candidate.version10;
            detected.delaySeconds = static_cast<int>(version.GetDWORD("Delay seconds", 0));
            if (candidate.version10) {
                CRegExt pdf;
                if (pdf.OpenReadOnly(managerKey, entryKey + "\\--Default\\PDF")) {
                    ReadirisPdfOptions& o = detected.pdf;
                    o.outputStyle = static_cast<int>(pdf.GetDWORD("Output Style", 0));
                    o.retainTextColor = static_cast<int>(pdf.GetDWORD("Retain Text Color", 1));
                    o.retainDpi = static_cast<int>(pdf.GetDWORD("Retain DPI", 1));
                    o.maxDpi = static_cast<int>(pdf.GetDWORD("Max Dpi", 300));
                    o.reduceColorToBw = static_cast<int>(pdf.GetDWORD("Reduce Color to BW", 1));
                    o.quality = static_cast<int>(pdf.GetDWORD("Quality", 8));
                    o.createBookmark = static_cast<int>(pdf.GetDWORD("Create Bookmark", 1));
                }
            }
            return 1;
        }
    }
    // Readiris jobs are accepted without a program; the bridge then reaches
    // a Readiris that is already running, or none.
    return 1;
}
} // namespace

int FindApplicationEntry(HKEY managerKey, const char* kind, const CString& name) {
    CRegExt list;
    const CString listPath = CString(kind) + "\\OCR Application";
    if (!managerKey || !list.OpenReadOnly(managerKey, listPath))
        return 0;
    for (int k = 1; k <= kMaxNumbered; ++k) {
        CRegExt entry;
        char number[16];
        wsprintfA(number, "%d", k);
        if (!entry.OpenReadOnly(list.GetKey(), number))
            return 0;
        CString dll;
        if (entry.QueryString("DLL", dll) && !dll.IsEmpty() && ApplicationNameOfDll(dll) == name)
            return k;
    }
    return 0;
}

int DetectApplication(const CString& name, HKEY managerKey, const CString& entryKey, const CProfile& jobFile,
                      DetectedApplication& detected) {
    if (name == "readiris")
        return DetectReadiris(managerKey, entryKey, detected);
    for (const Member& member : kMembers) {
        if (name != member.name)
            continue;
        for (int v = 1; v <= kMaxNumbered; ++v) {
            char keyName[40];
            wsprintfA(keyName, member.versionPattern, v);
            const CString versionPath = entryKey + "\\" + keyName;
            CRegExt version;
            if (!version.OpenReadOnly(managerKey, versionPath) || !version.HasValue("Exe RegPath"))
                break;
            const CString program = ExistingProgram(version, "Exe RegPath", SubPathRule::kSkipEmptyOrZero);
            if (program.IsEmpty())
                continue;
            // Where the extra check does not decide, a passing one only
            // confirms the path; a failing one does not reject it.
            if (member.extraCheck && !ExtraCheckAllows(version))
                continue;
            detected.programPath = program;
            if (name == "finereader")
                ReadFineReaderValues(version, versionPath, managerKey, jobFile, detected);
            return 1;
        }
        return member.resultNotFound;
    }
    // An application the bridges do not know is accepted; it gets nothing.
    return 1;
}

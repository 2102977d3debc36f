// Format settings, naming rules and the names of every file a job writes.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/handles.h"
#include "framework/late_library.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"
#include "quillet/jobs/naming_patterns.h"
#include "quillet/jobs/prefix_confirm_dlg.h"
#include "quillet/jobs/scan_job.h"

namespace {
constexpr int kFormatTableSize = 9;
constexpr int kMaxSameSecondNames = 9999;
constexpr int kMaxSameTickNames = 9999;

// The filter of the save dialog follows the extension the name will get.
const char* SaveFilterFor(const char* extension) {
    static const struct {
        const char* extension;
        const char* filter;
    } kFilters[] = {
        {"bmp", "Windows Bitmap (*.bmp)|*.bmp||"},
        {"jpg", "JPEG File (*.jpg)|*.jpg||"},
        {"pdf", "Image Only PDF (*.pdf)|*.pdf||"},
        {"png", "Portable Network Graphics (*.png)|*.png||"},
        {"tif", "Tagged Image File Format (*.tif)|*.tif||"},
    };
    for (const auto& entry : kFilters) {
        if (strcmp(extension, entry.extension) == 0)
            return entry.filter;
    }
    return nullptr;
}

bool CopyIfFits(char* buffer, const CString& path) {
    if (path.GetLength() >= MAX_PATH)
        return false;
    memcpy(buffer, path.c_str(), path.GetLength() + 1);
    return true;
}
} // namespace

int ScanJob::LoadFormatSettings(FormatSettings& format) {
    CRegExt table;
    if (!m_settings.managerKey || !table.OpenReadOnly(m_settings.managerKey, "File Format"))
        return 0;
    int codes[kFormatTableSize] = {};
    for (int i = 0; i < kFormatTableSize; ++i) {
        char name[4];
        wsprintfA(name, "%d", i + 1);
        CString entry;
        if (!table.QueryString(name, entry) || entry.IsEmpty())
            return 0;
        codes[i] = atoi(entry);
    }
    const CString section = SectionName("\\") + m_inputs.modeName;
    const int index = ReadInt(section, "Format", 2);
    // An index without a table entry keeps the default code.
    if (index >= 1 && index <= kFormatTableSize)
        format.formatCode = codes[index - 1];
    format.tiffQuality = ReadInt(section, "TIFF Image Quality", 75);
    format.jpegQuality = ReadInt(section, "JPEG Image Quality", 75);
    format.pdfSingleFile = ReadInt(section, "PDF Single File", 0);
    format.pages2Pdf = ReadInt(section, "Pages2PDF", 1);
    return 1;
}

int ScanJob::LoadNamingRules(NamingRules& rules) {
    const CString& section = m_inputs.section;
    rules.dateAndTime = ReadInt(section, "Date And Time", 1);
    rules.localeFormat = 2 - ReadInt(section, "Prefix Type", 1);
    rules.timeFormat = ReadInt(section, "Time Format", 0);
    rules.separator = ReadInt(section, "Separator", 1);
    rules.hourStyle = ReadInt(section, "Hour Style", 1);
    rules.prefix = ReadString(section, "String Prefix", "Image");
    rules.serialNumber = ReadInt(section, "Serial Number", 0);
    rules.pad = ReadInt(section, "Pad", 2);
    rules.overwriteProtection = ReadInt(section, "Overwrite Prompt", 1);
    rules.confirmPrefix = ReadInt(section, "Confirm Prefix Prompt", 0);
    rules.launchProgram = ReadInt(section, "Launch App", 0);
    if (rules.launchProgram)
        m_launchProgramPath = ReadString(SectionName("\\Applications\\1"), "Exe Pathname");
    return 1;
}

bool ScanJob::ConfirmPrefix() {
    CPrefixConfirmDlg dialog(m_naming.prefix, m_outputFolder, m_settings);
    if (dialog.DoModal() != IDOK)
        return false;
    m_naming.prefix = dialog.Prefix();
    m_naming.confirmPrefix = dialog.KeepAsking() ? 1 : 0;
    // A folder the user picks in the dialog is where the files go.
    if (!dialog.Folder().IsEmpty()) {
        m_targetFolder = dialog.Folder();
        m_outputFolder = dialog.Folder();
    }
    return true;
}

int ScanJob::ShowLimitMessage(int limit) {
    CString largest;
    largest.Format("%d", limit - 1);
    ShowQuilletMessage(m_settings, OwnerWindow(), QuilletMessage::kSerialLimit, MB_ICONHAND, largest);
    return 0;
}

// Every name of the prefix is refused; the user hears it once per job.
int ScanJob::RefusePrefix() {
    if (m_prefixRefused)
        return 0;
    m_prefixRefused = true;
    CDialogBase* main = CApp::Get() ? CApp::Get()->GetMainWnd() : nullptr;
    ShowQuilletMessage(m_settings, main ? main->GetSafeHwnd() : nullptr, QuilletMessage::kIllegalPrefix,
                       MB_ICONHAND);
    return 0;
}

bool ScanJob::PromptForFileName(char* buffer) {
    const char* extension = DescribeFormatCode(m_format.formatCode).extension;
    char filter[128] = "";
    if (const char* text = SaveFilterFor(extension)) {
        lstrcpynA(filter, text, sizeof(filter));
        for (char* c = filter; *c; ++c) {
            if (*c == '|')
                *c = '\0';
        }
    }
    const CString initialFolder = buffer;
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.lpstrFilter = filter[0] ? filter : nullptr;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = initialFolder.IsEmpty() ? nullptr : initialFolder.c_str();
    dialog.lpstrDefExt = extension[0] ? extension : nullptr;
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    const auto ask = LATE_FUNCTION(kCommonDialogs, GetSaveFileNameA);
    if (!ask || !ask(&dialog))
        return false;
    const char* name = strrchr(buffer, '\\');
    if (!strchr(name ? name : buffer, '.') && extension[0]) {
        CString withExtension = CString(buffer) + "." + extension;
        if (!CopyIfFits(buffer, withExtension))
            return false;
    }
    return true;
}

// An application's document is named without its extension ("Doc01."), which
// the application adds: any file of that name with an extension is the same
// document.
bool ScanJob::NameTaken(const CString& name) const {
    if (m_namesMade.count(name.c_str()) != 0)
        return true;
    const CString path = WithFinalBackslash(m_targetFolder) + name;
    if (name.IsEmpty() || name[name.GetLength() - 1] != '.')
        return PathExists(path);
    WIN32_FIND_DATAA found;
    return static_cast<bool>(UniqueFind(FindFirstFileA(path + "*", &found)));
}

int ScanJob::BuildFileName(char* buffer, const SYSTEMTIME& reference, int& counter, bool useRules) {
    const FormatCodeInfo info = DescribeFormatCode(m_format.formatCode);
    if (info.imageFormat >= 0)
        m_imageFormat = info.imageFormat;
    if (info.quality == FormatQuality::kJpeg)
        m_saveOptions.options.quality = m_format.jpegQuality;
    else if (info.quality == FormatQuality::kTiff)
        m_saveOptions.options.quality = m_format.tiffQuality;

    SYSTEMTIME now;
    GetLocalTime(&now);
    CString name;
    if (useRules && m_naming.dateAndTime) {
        name = m_naming.localeFormat ? LocaleDateTimeName(now)
                                     : FixedPatternName(now, m_naming, LoadResString(IDS_AM),
                                                        LoadResString(IDS_PM));
        const CString stem = name;
        // Pages named within one second would share a name: the suffix counts
        // on past names, so no page or document replaces another.
        SYSTEMTIME since = reference;
        do {
            name = stem + SameSecondSuffix(now, since, counter) + "." + info.extension;
            since = now;
        } while (NameTaken(name) && counter < kMaxSameSecondNames);
    } else if (useRules) {
        if (m_naming.confirmPrefix)
            ConfirmPrefix();
        // A prefix from the job file is not checked by the confirmation, and
        // one that makes a path would put the pages outside the folder.
        if (PrefixLeavesFolder(m_naming.prefix))
            return RefusePrefix();
        const int64_t limit = SerialLimit(m_naming.pad);
        if (m_naming.serialNumber >= limit)
            return ShowLimitMessage(static_cast<int>(limit));
        name = SerialName(m_naming.prefix, m_naming.serialNumber, m_naming.pad, info.extension);
        ++m_naming.serialNumber;
        if (m_naming.overwriteProtection && NameTaken(name))
            name = OverwriteSafeName(m_naming.prefix, m_naming.serialNumber, m_naming.pad, now, info.extension);
    } else if (m_promptForFileName && !m_prompted) {
        if (m_multiPageTiff)
            m_prompted = 1;
        return PromptForFileName(buffer) ? 1 : 0;
    } else {
        // Pages of one clock tick would share a time-stamp name, and the
        // second would replace the first: count on past names that exist or
        // were just handed out.
        const CString first = TimeStampName(now, info.extension);
        name = first;
        for (int same = 1; NameTaken(name) && same <= kMaxSameTickNames; ++same) {
            CString suffix;
            suffix.Format("-%02d.", same);
            name = first.Left(first.ReverseFind('.')) + suffix + info.extension;
        }
    }
    // Names whose file comes later: the delivery run's first name, written
    // with the first page, and an application's document, written at the end
    // of the run. The filing run's first name is never written, so it is not
    // kept.
    if (!useRules || !info.extension[0])
        m_namesMade.insert(name.c_str());

    m_folderUnreachable = !EnsureFolder(m_targetFolder);
    if (m_folderUnreachable)
        return 0;
    m_targetFolder = WithFinalBackslash(m_targetFolder);
    // A path that would not fit is refused rather than cut, so no page lands
    // under a name nobody asked for.
    return CopyIfFits(buffer, m_targetFolder + name) ? 1 : 0;
}

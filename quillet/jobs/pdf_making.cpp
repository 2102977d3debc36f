// Temporary page files, the choice of the PDF engine and the joining of pages
// into a PDF file with its progress display.
#include <vector>

#include "family/pdf_library.h"
#include "family/tovmsg.h"
#include "framework/app.h"
#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"
#include "quillet/jobs/pdf_making.h"
#include "quillet/jobs/scan_job.h"

namespace {
constexpr int kMaxCheckPaths = 1000;

// One "ReadIris Check Path" entry: root, key, value ("0": the default value), sub-path.
CString ResolveCheckPath(const CString& entry) {
    CString fields[4];
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        const int comma = i < 3 ? entry.Find(',', start) : -1;
        fields[i] = comma < 0 ? entry.Mid(start) : entry.Mid(start, comma - start);
        if (comma < 0) {
            start = entry.GetLength();
            continue;
        }
        start = comma + 1;
    }
    CRegExt key;
    if (!key.OpenReadOnly(fields[0] == "1" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, fields[1]))
        return CString();
    CString path;
    if (!key.QueryString(fields[2] == "0" ? "" : fields[2].c_str(), path) || path.IsEmpty())
        return CString();
    if (!fields[3].IsEmpty())
        path += "\\" + fields[3];
    return path;
}

void ShowProgress(void** tovMsgTable, unsigned position, const CString& text) {
    if (!tovMsgTable)
        return;
    Slot<TovMsgProgressPercentFn>(tovMsgTable, tovmsg_slot::kProgressPercent)(static_cast<int>(position));
    Slot<TovMsgProgressTextFn>(tovMsgTable, tovmsg_slot::kProgressText)(0, text);
}
} // namespace

bool TempPageNames::Next(char* buffer) {
    ++m_counter;
    char prefix[16];
    wsprintfA(prefix, "%03x", m_counter);
    char folder[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, prefix, 0, buffer))
        return false;
    // The system made an empty file under the name; the page takes a name of its own.
    DeleteFileA(buffer);
    const size_t end = strlen(buffer);
    if (end < 3)
        return false;
    memcpy(buffer + end - 3, "bmp", 3);
    // The page's file is made here, empty and marked temporary, and the Image
    // Library writes the page into it in place: the cache manager keeps such
    // a short-lived file off the disk, and no second name and rename is paid
    // for each page. A page file left by an earlier run under the name goes.
    UniqueFile page(CreateFileA(buffer, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    return static_cast<bool>(page);
}

void ScanJob::SelectPdfEngine(int& ownPdfLibrary, CString& enginePath) {
    CRegExt table;
    if (!m_settings.managerKey || !table.OpenReadOnly(m_settings.managerKey, "File Format")) {
        enginePath.Empty();
        return;
    }
    for (int k = 1; k <= kMaxCheckPaths; ++k) {
        char name[40];
        wsprintfA(name, "ReadIris Check Path %d", k);
        CString entry;
        if (!table.QueryString(name, entry))
            break;
        const CString path = ResolveCheckPath(entry);
        if (!path.IsEmpty() && PathExists(path)) {
            enginePath = path;
            ownPdfLibrary = 0;
            return;
        }
    }
    enginePath = table.GetString("Our PDF", "");
    ownPdfLibrary = 1;
}

namespace {
int MakePdfWithLibrary(const char* libraryPath, int quality, const CStringArray& pageFiles, const char* outputPath,
                       PdfProgress& progress) {
    UniqueModule library = LoadLibraryFrom(libraryPath);
    void** table = LibraryTable(library.get(), "GetPDFFunctionTable");
    if (!table)
        return 0;
    const uint16_t version[4] = {1, 0, 0, 0};
    if (!Slot<PdfVersionCheckFn>(table, pdf_slot::kVersionCheck)(version))
        return 0;
    std::vector<PdfPageRecord> pages(pageFiles.GetSize());
    for (int i = 0; i < pageFiles.GetSize(); ++i) {
        pages[i] = {};
        pages[i].kind = kPdfPageKind;
        wsprintfA(pages[i].pageNumber, "%d", i + 1);
        lstrcpynA(pages[i].path, pageFiles[i], sizeof(pages[i].path));
    }
    if (!pages.empty())
        progress.pageCount = static_cast<int>(pages.size());
    int32_t written = 0;
    progress.state = 0;
    int result = Slot<PdfMakeFn>(table, pdf_slot::kMakePdf)(static_cast<int>(pages.size()), pages.data(), outputPath,
                                                            quality, &written, &ScanJob::OnPdfProgress,
                                                            &progress.state);
    if (written)
        result = 1;
    Slot<PdfCloseFn>(table, pdf_slot::kClose)();
    return result;
}

} // namespace

void DeletePageFiles(const CStringArray& pageFiles) {
    for (int i = 0; i < pageFiles.GetSize(); ++i)
        DeleteFileA(pageFiles[i]);
}

// The pages are only removed once they are safe in the PDF; after a failure
// they stay in the temporary folder rather than being lost.
int MakePdfWithOurLibrary(const char* libraryPath, int quality, const CStringArray& pageFiles,
                          const char* outputPath, void** tovMsgTable) {
    PdfProgress progress;
    progress.tovMsgTable = tovMsgTable;
    const int result = MakePdfWithLibrary(libraryPath, quality, pageFiles, outputPath, progress);
    if (result)
        DeletePageFiles(pageFiles);
    return result;
}

int ScanJob::MakePdf(int ownPdfLibrary, int quality, const CString& enginePath, const CStringArray& pageFiles,
                     const char* outputPath) {
    if (ownPdfLibrary)
        return MakePdfWithOurLibrary(enginePath, quality, pageFiles, outputPath, m_settings.tovMsgTable);
    int result =
        m_applications && m_applications->MakeOcrApplicationPdf(m_settings, enginePath, quality, pageFiles, outputPath)
            ? 1
            : 0;
    if (result) {
        DeletePageFiles(pageFiles);
        return result;
    }
    // An OCR application that cannot be reached must not cost the pages
    // their PDF: our own library makes it instead.
    return MakePdfWithOurLibrary(OurPdfLibraryPath(), quality, pageFiles, outputPath, m_settings.tovMsgTable);
}

CString ScanJob::OurPdfLibraryPath() const {
    CRegExt table;
    if (!m_settings.managerKey || !table.OpenReadOnly(m_settings.managerKey, "File Format"))
        return CString();
    return table.GetString("Our PDF", "");
}

int ScanJob::OnPdfProgress(int first, int second, int page, int32_t* state) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (!state)
        return 1;
    PdfProgress& progress = *reinterpret_cast<PdfProgress*>(state);
    CString text = TovMessageText(progress.tovMsgTable, QuilletMessage::kPdfProgress);
    if (text.IsEmpty())
        text = LoadResString(IDS_PDF_PROGRESS_PAGES);
    CString number;
    number.Format("%d", page);
    text.Replace("%1", number);
    number.Format("%d", progress.pageCount);
    text.Replace("%2", number);
    if (*state == 0) {
        progress.total = static_cast<unsigned>(first);
        progress.shown = 0;
        ShowProgress(progress.tovMsgTable, 0, text);
        *state = first;
    }
    const unsigned total = progress.total;
    if (total == 0)
        return 1;
    const unsigned position = static_cast<unsigned>(first) == total
                                  ? 100u * static_cast<unsigned>(second) / total
                                  : (100u * total - 100u * static_cast<unsigned>(first - second)) / total;
    if (position != progress.shown) {
        progress.shown = position;
        ShowProgress(progress.tovMsgTable, position, text);
    }
    return 1;
}

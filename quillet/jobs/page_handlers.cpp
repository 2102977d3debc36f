// What happens to each page the scan library delivers, by kind of job. Every
// handler owns the page's image and releases it (or the page worker does,
// once the page is written), also when saving failed, so a long scan with
// failing pages does not pile up images.
#include <string>

#include "framework/family_library.h"
#include "quillet/jobs/pdf_making.h"
#include "quillet/jobs/program_launch.h"
#include "quillet/jobs/scan_job.h"

namespace {
// Image-only PDF and searchable PDF: the pages are collected and joined.
bool IsPdfCode(int code) { return code == 6 || code == 13; }

// Writes a page and ends its image. It may run on the page worker, so it
// gets everything it needs and touches nothing of the job.
int WritePage(void** imageTable, const std::string& path, int format, ImageSaveOptions options,
              ImageRecord* image) {
    const bool saved = Slot<ImageSaveFn>(imageTable, image_slot::kSave)(path.c_str(), format, &options, image, 0, 0) ==
                       image_save::kSaveWritten;
    Slot<ImageReleaseFn>(imageTable, image_slot::kRelease)(image);
    return saved ? 1 : 0;
}

SYSTEMTIME PageTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    return now;
}
} // namespace

int ScanJob::JoinPages(const char* outputPath) {
    return MakePdf(m_ownPdfLibrary, m_format.jpegQuality, m_pdfEnginePath, m_pageFiles, outputPath);
}

// With our own library the PDF is joined on the job's worker thread while
// the next pages are scanned and saved; an OCR application is talked to over
// DDE, which belongs to this thread, so that join is waited for here.
// The pages of the join before, safe in their PDF, are deleted here while
// this join runs: on the worker they would hold up the next PDF.
bool ScanJob::StartDueJoin(const char* outputPath, bool isOutputFile) {
    m_joining.pageFiles = m_pageFiles;
    m_joining.outputPath = outputPath;
    m_joining.isOutputFile = isOutputFile;
    m_pageFiles.RemoveAll();
    if (m_ownPdfLibrary) {
        // Held for the job: loading the library again for every PDF of one
        // page costs a tenth of its join.
        if (!m_pdfLibrary)
            m_pdfLibrary = LoadLibraryFrom(m_pdfEnginePath);
        auto join = [pages = m_joining.pageFiles, output = m_joining.outputPath, library = m_pdfEnginePath,
                     quality = m_format.jpegQuality, tovMsgTable = m_settings.tovMsgTable] {
            return JoinWithOurLibrary(library, quality, pages, output, tovMsgTable);
        };
        if (m_joinWorker.Start(join)) {
            DeleteJoinedPages();
            return true;
        }
    }
    return EndJoin(MakePdf(m_ownPdfLibrary, m_format.jpegQuality, m_pdfEnginePath, m_joining.pageFiles,
                           m_joining.outputPath));
}

// A join on the worker leaves its pages; once its PDF is made they wait for
// the job's thread to delete them.
void ScanJob::FinishJoin() {
    if (!m_joinWorker.Busy())
        return;
    const int result = m_joinWorker.Finish();
    if (result)
        m_joinedPages.Append(m_joining.pageFiles);
    EndJoin(result);
}

void ScanJob::DeleteJoinedPages() {
    DeletePageFiles(m_joinedPages);
    m_joinedPages.RemoveAll();
}

// A PDF that could not be made gives its pages back, in front of those
// collected since: they wait for the run's final join, and as the list is now
// longer than a PDF's pages no other join happens during the scan.
bool ScanJob::EndJoin(int result) {
    if (result) {
        if (m_joining.isOutputFile) {
            m_outputFiles.Add(m_joining.outputPath);
            m_saveOptions.fileName[0] = '\0';
        }
    } else {
        CStringArray pages = m_joining.pageFiles;
        pages.Append(m_pageFiles);
        m_pageFiles = pages;
    }
    m_joining = JoinInFlight();
    return result != 0;
}

int ScanJob::ReleasedWith(ImageRecord* image, int result) {
    ReleaseImage(image);
    return result;
}

// The page worker writes a page while the scanner delivers the next one.
// One page is in flight at a time: it is waited for before the next page is
// named or handed over, so the pages reach the disk in scan order and a name
// is only ever made with the files before it on the disk.
bool ScanJob::WriteBehind(ImageRecord* image, const char* path, int format, bool now) {
    if (!m_settings.imageTable) {
        ReleaseImage(image);
        return false;
    }
    auto write = [table = m_settings.imageTable, path = std::string(path), format, options = m_saveOptions.options,
                  image] { return WritePage(table, path, format, options, image); };
    if (!now && m_pageWorker.Start(write))
        return true;
    return write() != 0;
}

// A PDF's page is listed at once and leaves the list again when writing
// fails, before anything joins the list. A page that makes its PDF due is
// written here: the join would wait for it at once.
bool ScanJob::CollectPdfPage(ImageRecord* image) {
    FinishPageSave();
    char pageName[MAX_PATH];
    if (!m_settings.imageTable || !m_tempNames.Next(pageName)) {
        ReleaseImage(image);
        return false;
    }
    m_pageFiles.Add(pageName);
    const bool makesPdfDue = m_format.pdfSingleFile == 0 && m_pageFiles.GetSize() == m_format.pages2Pdf;
    const bool written = WriteBehind(image, pageName, kFormatBmp, makesPdfDue);
    if (m_pageWorker.Busy())
        m_pageInFlight = pageName;
    if (written)
        return true;
    m_pageFiles.RemoveAt(m_pageFiles.GetSize() - 1);
    return false;
}

void ScanJob::FinishPageSave() {
    if (!m_pageWorker.Busy())
        return;
    const int written = m_pageWorker.Finish();
    if (!written && !m_pageInFlight.IsEmpty()) {
        for (int i = m_pageFiles.GetSize() - 1; i >= 0; --i) {
            if (m_pageFiles[i] == m_pageInFlight) {
                m_pageFiles.RemoveAt(i);
                break;
            }
        }
    }
    m_pageInFlight.Empty();
}

bool ScanJob::PdfIsDue() {
    if (m_format.pdfSingleFile != 0 || m_pageFiles.GetSize() != m_format.pages2Pdf)
        return false;
    // The page still being written and the join still running decide: a page
    // that could not be written is gone, the pages of a failed join are back.
    FinishPageSave();
    FinishJoin();
    return m_pageFiles.GetSize() == m_format.pages2Pdf;
}

bool ScanJob::JoinDuePdf(const SYSTEMTIME& pageTime) {
    int counter = 0;
    char pdfName[MAX_PATH] = "";
    return BuildFileName(pdfName, pageTime, counter, true) && StartDueJoin(pdfName, false);
}

// A page that cannot be appended is lost alone: the file is cut back.
void ScanJob::AppendTiffPage(ImageRecord* image) {
    FinishPageSave();
    // Pages are only ever appended, so the job's first page starts the file
    // anew: a file of that name is there only when the user let it be
    // replaced, and its old pages must not come before this job's.
    if (!m_tiffStarted) {
        DeleteFileA(m_saveOptions.fileName);
        m_tiffStarted = true;
    }
    m_saveOptions.options.append = 1;
    WriteBehind(image, m_saveOptions.fileName, m_imageFormat, false);
}

// Filing and program jobs: pages named by the naming rules.
int ScanJob::SaveRulePage(ImageRecord* image, bool launchAfterSave) {
    if (!image)
        return 1;
    image->flags &= ~kImageFlagTransient;
    const SYSTEMTIME pageTime = PageTime();
    const int code = m_format.formatCode;
    int counter = 0;
    if (IsPdfCode(code))
        return CollectPdfPage(image) && (!PdfIsDue() || JoinDuePdf(pageTime)) ? 1 : 0;
    if (m_multiPageTiff) {
        if (!m_firstPageNamed) {
            if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true))
                return ReleasedWith(image, 0);
            m_firstPageNamed = 1;
        }
        AppendTiffPage(image);
        return 1;
    }
    FinishPageSave();
    if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true))
        return ReleasedWith(image, 0);
    // The program gets the page's file at once, so that page is written here.
    if (!WriteBehind(image, m_saveOptions.fileName, m_imageFormat, launchAfterSave))
        return 0;
    if (launchAfterSave)
        LaunchProgram(m_program, m_saveOptions.fileName);
    return 1;
}

int ScanJob::OnFilingPage(ImageRecord* image, void*) { return SaveRulePage(image, false); }

int ScanJob::OnProgramPage(ImageRecord* image, void*) { return SaveRulePage(image, true); }

int ScanJob::OnDeliveryPage(ImageRecord* image, void*) {
    if (!image)
        return 1;
    image->flags &= ~kImageFlagTransient;
    const SYSTEMTIME pageTime = PageTime();
    int counter = 0;
    if (IsPdfCode(m_format.formatCode)) {
        if (!CollectPdfPage(image))
            return 0;
        if (PdfIsDue()) {
            if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
                return 0;
            if (!StartDueJoin(m_saveOptions.fileName, true))
                return 0;
        }
        return 1;
    }
    if (m_multiPageTiff) {
        m_prompted = 1;
        AppendTiffPage(image);
        return 1;
    }
    FinishPageSave();
    if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
        return ReleasedWith(image, 0);
    const bool saved = WriteBehind(image, m_saveOptions.fileName, m_imageFormat, false);
    // The name goes on the list even when saving failed; delivery leaves out
    // a file that is not there.
    m_outputFiles.Add(m_saveOptions.fileName);
    m_saveOptions.fileName[0] = '\0';
    return saved ? 1 : 0;
}

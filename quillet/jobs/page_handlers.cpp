// What happens to each page the scan library delivers, by kind of job. Every
// handler owns the page's image and releases it, also when saving failed, so
// a long scan with failing pages does not pile up images; a page that cannot
// be saved where the job puts it is kept for the user first. Everything here
// runs in the scan library's page callback, on the job's thread: the Image
// Library is the scan library's too, and is not ours to call from another
// thread while the scanner makes the next page with it.
#include "framework/family_library.h"
#include "quillet/jobs/pdf_making.h"
#include "quillet/jobs/program_launch.h"
#include "quillet/jobs/scan_job.h"

namespace {
// Image-only PDF and searchable PDF: the pages are collected and joined.
bool IsPdfCode(int code) { return code == 6 || code == 13; }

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

// A PDF that could not be made keeps its pages in the list, where the pages
// collected since join them: as the list is now longer than a PDF's pages,
// no other join happens during the scan, and the run's final join gets them
// all in scan order.
bool ScanJob::JoinDuePages(const char* outputPath, bool isOutputFile) {
    // Held for the job: loading our library again for every PDF of one page
    // costs a tenth of its join.
    if (m_ownPdfLibrary && !m_pdfLibrary)
        m_pdfLibrary = LoadLibraryFrom(m_pdfEnginePath);
    if (!JoinPages(outputPath))
        return false;
    m_pageFiles.RemoveAll();
    if (isOutputFile) {
        m_outputFiles.Add(outputPath);
        m_saveOptions.fileName[0] = '\0';
    }
    return true;
}

int ScanJob::ReleasedWith(ImageRecord* image, int result) {
    ReleaseImage(image);
    return result;
}

int ScanJob::KeepPage(ImageRecord* image, int format) {
    m_keptPages.KeepImage(image, m_pagePosition, format, m_saveOptions.options.quality);
    return ReleasedWith(image, 0);
}

bool ScanJob::WritePage(ImageRecord* image, const char* path, int format) {
    if (!SaveImage(path, format, image)) {
        KeepPage(image, format);
        return false;
    }
    ReleaseImage(image);
    return true;
}

// A page that cannot be written uses up no temporary name and stays off the
// list, so nothing joins it.
bool ScanJob::CollectPdfPage(ImageRecord* image) {
    char pageName[MAX_PATH];
    if (!m_settings.imageTable || !m_tempNames.Next(pageName)) {
        KeepPage(image, kFormatBmp);
        return false;
    }
    if (!WritePage(image, pageName, kFormatBmp)) {
        DeleteFileA(pageName); // the empty file the name was made with
        return false;
    }
    m_pageFiles.Add(pageName);
    m_keptPages.NoteCollected(pageName, m_pagePosition);
    m_journal.AddTemporaryPage(pageName);
    return true;
}

bool ScanJob::PdfIsDue() const {
    return m_format.pdfSingleFile == 0 && m_pageFiles.GetSize() == m_format.pages2Pdf;
}

bool ScanJob::JoinDuePdf(const SYSTEMTIME& pageTime) {
    int counter = 0;
    char pdfName[MAX_PATH] = "";
    return BuildFileName(pdfName, pageTime, counter, true) && JoinDuePages(pdfName, false);
}

// Pages are appended to a file that is already there, whoever made it,
// and nothing of it is lost; a page that cannot be appended leaves the file
// as it was (the Image Library cuts it back) and is kept alone.
int ScanJob::AppendTiffPage(ImageRecord* image) {
    m_saveOptions.options.append = 1;
    if (!SaveImage(m_saveOptions.fileName, m_imageFormat, image))
        return KeepPage(image, m_imageFormat);
    return ReleasedWith(image, 1);
}

// Filing and program jobs: pages named by the naming rules.
int ScanJob::SaveRulePage(ImageRecord* image, bool launchAfterSave) {
    if (!image)
        return 1;
    image->flags &= ~kImageFlagTransient;
    ++m_pagePosition;
    const SYSTEMTIME pageTime = PageTime();
    const int code = m_format.formatCode;
    int counter = 0;
    if (IsPdfCode(code))
        return CollectPdfPage(image) && (!PdfIsDue() || JoinDuePdf(pageTime)) ? 1 : 0;
    if (m_multiPageTiff) {
        if (!m_firstPageNamed) {
            if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true))
                return KeepPage(image, m_imageFormat);
            m_firstPageNamed = 1;
        }
        return AppendTiffPage(image);
    }
    if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true))
        return KeepPage(image, m_imageFormat);
    if (!WritePage(image, m_saveOptions.fileName, m_imageFormat))
        return 0;
    if (launchAfterSave && !LaunchProgram(m_program, m_saveOptions.fileName))
        m_programNotStarted = true;
    return 1;
}

int ScanJob::OnFilingPage(ImageRecord* image, void*) { return SaveRulePage(image, false); }

int ScanJob::OnProgramPage(ImageRecord* image, void*) { return SaveRulePage(image, true); }

int ScanJob::OnDeliveryPage(ImageRecord* image, void*) {
    if (!image)
        return 1;
    image->flags &= ~kImageFlagTransient;
    ++m_pagePosition;
    const SYSTEMTIME pageTime = PageTime();
    int counter = 0;
    if (IsPdfCode(m_format.formatCode)) {
        if (!CollectPdfPage(image))
            return 0;
        if (PdfIsDue()) {
            if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
                return 0;
            if (!JoinDuePages(m_saveOptions.fileName, true))
                return 0;
        }
        return 1;
    }
    if (m_multiPageTiff) {
        m_prompted = 1;
        return AppendTiffPage(image);
    }
    if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
        return KeepPage(image, m_imageFormat);
    const bool saved = WritePage(image, m_saveOptions.fileName, m_imageFormat);
    // The name goes on the list even when saving failed; delivery leaves out
    // a file that is not there.
    m_outputFiles.Add(m_saveOptions.fileName);
    m_saveOptions.fileName[0] = '\0';
    return saved ? 1 : 0;
}

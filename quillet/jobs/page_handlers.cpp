// What happens to each page the scan library delivers, by kind of job. Every
// handler owns the page's image and releases it, also when saving failed, so
// a long scan with failing pages does not pile up images.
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

int ScanJob::ReleasedWith(ImageRecord* image, int result) {
    ReleaseImage(image);
    return result;
}

bool ScanJob::CollectPdfPage(ImageRecord* image) {
    char pageName[MAX_PATH];
    if (!m_tempNames.Next(pageName) || !SaveImage(pageName, kFormatBmp, image))
        return false;
    m_pageFiles.Add(pageName);
    m_pdfPageCount = 0;
    return true;
}

bool ScanJob::PdfIsDue() const {
    return m_format.pdfSingleFile == 0 && m_pageFiles.GetSize() == m_format.pages2Pdf;
}

bool ScanJob::JoinDuePdf(const SYSTEMTIME& pageTime) {
    m_pdfPageCount = 1;
    int counter = 0;
    char pdfName[MAX_PATH] = "";
    if (!BuildFileName(pdfName, pageTime, counter, true) || !JoinPages(pdfName))
        return false;
    m_pageFiles.RemoveAll();
    return true;
}

bool ScanJob::SaveMultiPageTiff(ImageRecord* image) {
    m_saveOptions.options.append = 1;
    return SaveImage(m_saveOptions.fileName, m_imageFormat, image);
}

// Filing and program jobs: pages named by the naming rules.
int ScanJob::SaveRulePage(ImageRecord* image, bool launchAfterSave) {
    if (!image)
        return 1;
    image->flags &= ~kImageFlagTransient;
    const SYSTEMTIME pageTime = PageTime();
    const int code = m_format.formatCode;
    int counter = 0;
    if (IsPdfCode(code)) {
        if (!CollectPdfPage(image) || (PdfIsDue() && !JoinDuePdf(pageTime)))
            return ReleasedWith(image, 0);
        return ReleasedWith(image, 1);
    }
    if (m_multiPageTiff) {
        if (!m_firstPageNamed) {
            if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true))
                return ReleasedWith(image, 0);
            m_firstPageNamed = 1;
        }
        return ReleasedWith(image, SaveMultiPageTiff(image) ? 1 : 0);
    }
    if (!BuildFileName(m_saveOptions.fileName, pageTime, counter, true) ||
        !SaveImage(m_saveOptions.fileName, m_imageFormat, image))
        return ReleasedWith(image, 0);
    ReleaseImage(image);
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
            return ReleasedWith(image, 0);
        if (PdfIsDue()) {
            m_pdfPageCount = 1;
            if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
                return ReleasedWith(image, 0);
            if (!JoinPages(m_saveOptions.fileName))
                return ReleasedWith(image, 0);
            m_outputFiles.Add(m_saveOptions.fileName);
            m_saveOptions.fileName[0] = '\0';
            m_pageFiles.RemoveAll();
        }
        return ReleasedWith(image, 1);
    }
    if (m_multiPageTiff) {
        m_prompted = 1;
        return ReleasedWith(image, SaveMultiPageTiff(image) ? 1 : 0);
    }
    if (!m_saveOptions.fileName[0] && !BuildFileName(m_saveOptions.fileName, pageTime, counter, false))
        return ReleasedWith(image, 0);
    const bool saved = SaveImage(m_saveOptions.fileName, m_imageFormat, image);
    // The name goes on the list even when saving failed; delivery skips a
    // file it cannot open.
    m_outputFiles.Add(m_saveOptions.fileName);
    m_saveOptions.fileName[0] = '\0';
    return ReleasedWith(image, saved ? 1 : 0);
}

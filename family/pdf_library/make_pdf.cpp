#include "family/pdf_library/make_pdf.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "framework/processors.h"

#include "family/pdf_library/image_pdf.h"
#include "family/image_library/image_store.h"
#include "family/image_library/load_image.h"
#include "family/image_library/pending_file.h"
#include "family/pdf_library/plain_bitmap.h"

namespace pdf_make {
namespace {

// Paths of the ANSI file functions: at most 259 characters.
constexpr size_t kMaxPath = MAX_PATH - 1;

// A record names a page only when its path is terminated inside its field and
// short enough to open; nothing past the field is ever read.
bool IsPageRecord(const PdfPageRecord& record) {
    const size_t length = strnlen(record.path, sizeof record.path);
    return record.kind == kPdfPageKind && length > 0 && length <= kMaxPath;
}

class OutputFile {
public:
    explicit OutputFile(const char* path) : m_file(std::fopen(path, "wb")) {}
    ~OutputFile() {
        if (m_file)
            std::fclose(m_file);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const void* data, size_t size) { return std::fwrite(data, 1, size, m_file) == size; }
    // False when any write failed or the data could not reach the disk.
    bool Close() {
        bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
        ok = std::fclose(m_file) == 0 && ok;
        m_file = nullptr;
        return ok;
    }

private:
    std::FILE* m_file;
};

// Reads and compresses one page; false when it cannot be read.
bool EncodePage(const char* path, int quality, PageImage& page) {
    switch (EncodePlainBitmap(path, quality, page)) {
    case PlainBitmap::kEncoded:
        return true;
    case PlainBitmap::kFailed:
        return false;
    case PlainBitmap::kNotPlain:
        break;
    }
    ImageRecord* image = image_load::Load(path);
    if (!image)
        return false;
    bool ok = EncodePageImage(image, quality, page);
    image_store::Release(image);
    return ok;
}

// Compresses the pages it is handed on a thread of its own, so that several
// pages are read and compressed at once while the file is written in page
// order on the caller's thread (where the progress callback must run). Its
// compressed page is kept from page to page: under Wine, memory touched for
// the first time costs more than encoding into it.
class PageHelper {
public:
    PageHelper(const PdfPageRecord* pages, int quality)
        : m_pages(pages), m_quality(quality), m_thread([this] { Run(); }) {}
    ~PageHelper() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    PageHelper(const PageHelper&) = delete;
    PageHelper& operator=(const PageHelper&) = delete;

    void Start(int index) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_index = index;
            m_done = false;
        }
        m_changed.notify_all();
    }
    // Waits for the page begun last; null when it could not be read.
    const PageImage* Finish() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_changed.wait(hold, [this] { return m_done; });
        return m_ok ? &m_page : nullptr;
    }

private:
    void Run() {
        std::unique_lock<std::mutex> hold(m_lock);
        for (;;) {
            m_changed.wait(hold, [this] { return m_quit || m_index >= 0; });
            if (m_quit)
                return;
            const int index = m_index;
            m_index = -1;
            hold.unlock();
            bool ok = false;
            try {
                ok = EncodePage(m_pages[index].path, m_quality, m_page);
            } catch (...) {
                ok = false; // out of memory: the page counts as unreadable
            }
            hold.lock();
            m_ok = ok;
            m_done = true;
            m_changed.notify_all();
        }
    }

    const PdfPageRecord* m_pages;
    const int m_quality;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_index = -1;
    bool m_done = false;
    bool m_ok = false;
    bool m_quit = false;
    PageImage m_page;
    std::thread m_thread; // last: it starts once the members above are made
};

// Pages compressed at once: one on the caller's thread and one on each
// helper. Twelve take a group of ten pages in one round (six per cent faster
// groups than eight here); a long single PDF gained nothing past eight, as
// the single writer then sets the pace.
constexpr unsigned kMaxLanes = 12;

// A helper for every processor but the caller's, as far as the pages need
// them. A helper that cannot be started leaves its pages to the others: a
// PDF never fails for want of a thread.
std::vector<std::unique_ptr<PageHelper>> StartHelpers(const PdfPageRecord* pages, int pageCount, int quality) {
    const unsigned lanes = std::min({static_cast<unsigned>(UsableProcessors()), kMaxLanes, static_cast<unsigned>(pageCount)});
    std::vector<std::unique_ptr<PageHelper>> helpers;
    while (helpers.size() + 1 < lanes) {
        try {
            helpers.push_back(std::make_unique<PageHelper>(pages, quality));
        } catch (const std::system_error&) {
            break;
        }
    }
    return helpers;
}

bool WritePdf(const char* file, int pageCount, const PdfPageRecord* pages, int quality,
              PdfProgressFn progress, int32_t* state) {
    OutputFile out(file);
    if (!out.IsOpen())
        return false;
    ImagePdf pdf([&out](const void* data, size_t size) { return out.Write(data, size); },
                 pageCount);
    if (!pdf.Begin())
        return false;
    // Page i goes to lane i % lanes: lane 0 is this thread, lane k helper k - 1,
    // which takes its next page as soon as this thread has written its last.
    const std::vector<std::unique_ptr<PageHelper>> helpers = StartHelpers(pages, pageCount, quality);
    const int lanes = static_cast<int>(helpers.size()) + 1;
    for (int i = 1; i < lanes; ++i)
        helpers[i - 1]->Start(i);
    PageImage page; // kept from page to page, as the helpers' are
    for (int i = 0; i < pageCount; ++i) {
        if (progress && !progress(pageCount, i, i + 1, state))
            return false;
        if (i % lanes == 0) {
            if (!EncodePage(pages[i].path, quality, page) || !pdf.AddPage(page))
                return false;
            continue;
        }
        PageHelper& helper = *helpers[i % lanes - 1];
        const PageImage* done = helper.Finish();
        if (!done || !pdf.AddPage(*done))
            return false;
        if (i + lanes < pageCount)
            helper.Start(i + lanes);
    }
    return pdf.Finish() && out.Close();
}

} // namespace

int MakePdf(int pageCount, const PdfPageRecord* pages, const char* outputPath, int quality,
            int32_t* written, PdfProgressFn progress, int32_t* state) {
    if (written)
        *written = 0;
    if (pageCount < 1 || !pages || !outputPath)
        return 0;
    const size_t length = strnlen(outputPath, kMaxPath + 1);
    if (length == 0 || length > kMaxPath)
        return 0;
    for (int i = 0; i < pageCount; ++i)
        if (!IsPageRecord(pages[i]))
            return 0;
    try {
        PendingFile file(outputPath, "pdf");
        if (!file.IsReady() ||
            !WritePdf(file.TemporaryPath(), pageCount, pages, quality, progress, state) ||
            !file.Commit())
            return 0;
    } catch (...) {
        return 0; // out of memory: nothing may leave through the caller's frames
    }
    if (progress)
        progress(pageCount, pageCount, pageCount, state);
    if (written)
        *written = 1;
    return 1;
}

} // namespace pdf_make

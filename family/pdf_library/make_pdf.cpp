#include "make_pdf.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "image_pdf.h"
#include "image_store.h"
#include "load_image.h"
#include "pending_file.h"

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
    ImageRecord* image = image_load::Load(path);
    if (!image)
        return false;
    bool ok = EncodePageImage(image, quality, page);
    image_store::Release(image);
    return ok;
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
    for (int i = 0; i < pageCount; ++i) {
        if (progress && !progress(pageCount, i, i + 1, state))
            return false;
        PageImage page;
        if (!EncodePage(pages[i].path, quality, page) || !pdf.AddPage(page))
            return false;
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

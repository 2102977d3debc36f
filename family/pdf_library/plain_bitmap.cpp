#include "family/pdf_library/plain_bitmap.h"

#include <windows.h>

#include <algorithm>

#include "family/image_library/codecs.h"
#include "framework/handles.h"

namespace {

// Headers, and a gray palette after them, fit in this much of the file's start.
constexpr DWORD kHeadBytes = 4096;
// A strip this size stays in the processor's cache while it is compressed.
constexpr size_t kStripBytes = 256 * 1024;

// 8-bit pages are taken as they lie only when every index is its own gray:
// any other palette is translated by the reader.
bool IdentityGray(const codecs::BmpLayout& bmp) {
    if (bmp.colours != 256 || !bmp.GrayPalette())
        return false;
    for (uint32_t i = 0; i < 256; ++i)
        if (bmp.PaletteGray(i) != i)
            return false;
    return true;
}

bool ReadAt(HANDLE file, uint64_t offset, uint8_t* into, DWORD bytes) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    return ReadFile(file, into, bytes, &got, &at) && got == bytes;
}

// Hands the rows out from the top down, reading the strip that holds each as
// it is reached. A bottom-up file is read from its end towards its start.
class StripReader {
public:
    StripReader(HANDLE file, const codecs::BmpLayout& bmp)
        : m_file(file), m_bmp(bmp), m_rowsPerStrip(std::max<size_t>(1, kStripBytes / bmp.stride)),
          m_strip(m_rowsPerStrip * bmp.stride) {}

    const uint8_t* Row(int y) {
        if (y < m_first || y >= m_first + m_rows) {
            m_first = y;
            m_rows = static_cast<int>(std::min<size_t>(m_rowsPerStrip, static_cast<size_t>(m_bmp.height - y)));
            const int last = y + m_rows - 1;
            const uint64_t start = std::min(m_bmp.RowOffset(y), m_bmp.RowOffset(last));
            if (!ReadAt(m_file, start, m_strip.data(), static_cast<DWORD>(m_bmp.stride * m_rows))) {
                m_rows = 0;
                return nullptr;
            }
        }
        const size_t index = static_cast<size_t>(m_bmp.bottomUp ? m_first + m_rows - 1 - y : y - m_first);
        return m_strip.data() + index * m_bmp.stride;
    }

private:
    HANDLE m_file;
    const codecs::BmpLayout& m_bmp;
    const size_t m_rowsPerStrip;
    std::vector<uint8_t> m_strip;
    int m_first = 0;
    int m_rows = 0;
};

} // namespace

PlainBitmap EncodePlainBitmap(const char* path, int quality, PageImage& page) {
    UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 2)
        return PlainBitmap::kNotPlain;
    uint8_t head[kHeadBytes];
    const DWORD headBytes = static_cast<DWORD>(std::min<LONGLONG>(size.QuadPart, kHeadBytes));
    codecs::BmpLayout bmp;
    if (!ReadAt(file.get(), 0, head, headBytes) ||
        !codecs::ParseBmp(head, headBytes, static_cast<uint64_t>(size.QuadPart), bmp) ||
        !(bmp.bits == 24 || (bmp.bits == 8 && IdentityGray(bmp))))
        return PlainBitmap::kNotPlain;
    StripReader strips(file.get(), bmp);
    codecs::JpegRows rows;
    rows.width = bmp.width;
    rows.height = bmp.height;
    rows.bits = bmp.bits;
    rows.resolution = bmp.resolution;
    rows.row = [&strips](int y) { return strips.Row(y); };
    page.width = bmp.width;
    page.height = bmp.height;
    page.resolution = bmp.resolution;
    page.colour = bmp.bits == 24 ? PageColour::kColour : PageColour::kGray;
    return codecs::EncodeJpegRows(rows, quality, page.data) ? PlainBitmap::kEncoded : PlainBitmap::kFailed;
}

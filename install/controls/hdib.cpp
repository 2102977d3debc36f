#include "install/controls/hdib.h"

#include <cstring>
#include <new>
#include <vector>

#include "framework/handles.h"

namespace {
constexpr WORD kBitmapType = 0x4D42; // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Bytes of one row of pixels, padded to 32 bits.
uint64_t RowBytes(uint32_t width, uint32_t bitCount) {
    return ((uint64_t(width) * bitCount + 31) / 32) * 4;
}
} // namespace

int HDib::ColorCount(const BITMAPINFOHEADER& info) {
    if (info.biClrUsed != 0)
        return static_cast<int>(info.biClrUsed);
    return info.biBitCount < 31 ? 1 << info.biBitCount : 0; // no shift past the int
}

void HDib::Release() {
    m_loaded = false;
    m_info = nullptr;
    m_colours = nullptr;
    m_bits = nullptr;
    m_palette.reset();
    m_image.reset();
}

bool HDib::HeadersFit(uint32_t length) const {
    if (length < kFileHeaderSize + kInfoHeaderSize)
        return false;
    BITMAPINFOHEADER info;
    memcpy(&info, m_image.get() + kFileHeaderSize, sizeof(info));
    if (info.biSize < kInfoHeaderSize || info.biSize > length - kFileHeaderSize)
        return false;
    if (info.biWidth <= 0 || info.biHeight == 0 || info.biPlanes != 1)
        return false;
    const uint32_t bits = info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The colour table: the palette of a paletted image, the masks of a
    // bit-field image with the short header, and what colours-used adds.
    uint64_t tableEntries = info.biClrUsed != 0 ? info.biClrUsed : bits <= 8 ? (1u << bits) : 0;
    if (bits <= 8 && (tableEntries == 0 || tableEntries > (1u << bits)))
        return false;
    uint64_t tableBytes = tableEntries * 4;
    if (info.biCompression == BI_BITFIELDS && info.biSize == kInfoHeaderSize)
        tableBytes += 12;
    if (uint64_t(kFileHeaderSize) + info.biSize + tableBytes > length)
        return false;
    // The pixels: every row for uncompressed images, the stated size for run-length ones.
    uint64_t height = info.biHeight < 0 ? uint64_t(-int64_t(info.biHeight)) : uint64_t(info.biHeight);
    uint64_t pixelBytes = 0;
    switch (info.biCompression) {
    case BI_RGB:
        pixelBytes = RowBytes(info.biWidth, bits) * height;
        break;
    case BI_BITFIELDS:
        if (bits != 16 && bits != 32)
            return false;
        pixelBytes = RowBytes(info.biWidth, bits) * height;
        break;
    case BI_RLE8:
    case BI_RLE4:
        if (bits != (info.biCompression == BI_RLE8 ? 8u : 4u) || info.biHeight < 0 || info.biSizeImage == 0)
            return false;
        pixelBytes = info.biSizeImage;
        break;
    default:
        return false;
    }
    uint64_t offset = m_fileHeader.bfOffBits;
    return offset >= kFileHeaderSize + kInfoHeaderSize && offset <= length && pixelBytes <= length - offset;
}

bool HDib::LoadFile(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &attributes) ||
        (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes.nFileSizeLow == 0 && attributes.nFileSizeHigh == 0))
        return false;
    UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        return false;
    const uint32_t length = size.LowPart;
    Release();
    // A length that disagrees with the header's size field is refused below
    // anyway; one too large to hold is refused here.
    m_image.reset(new (std::nothrow) BYTE[length ? length : 1]);
    if (!m_image)
        return false;
    DWORD read = 0;
    if (!ReadFile(file.get(), m_image.get(), length, &read, nullptr) || read != length || length < kFileHeaderSize) {
        m_image.reset();
        return false;
    }
    memcpy(&m_fileHeader, m_image.get(), kFileHeaderSize);
    if (m_fileHeader.bfSize != length || m_fileHeader.bfType != kBitmapType || !HeadersFit(length)) {
        m_image.reset();
        return false;
    }
    m_info = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.get() + kFileHeaderSize);
    // The colour table follows the info header whatever its version.
    m_colours = reinterpret_cast<const RGBQUAD*>(m_image.get() + kFileHeaderSize + m_info->biSize);
    BuildPalette();
    m_bits = m_image.get() + m_fileHeader.bfOffBits;
    m_width = m_info->biWidth;
    m_height = m_info->biHeight;
    m_loaded = true;
    return true;
}

void HDib::BuildPalette() {
    if (m_info->biBitCount > 8)
        return;
    const int count = ColorCount(*m_info);
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
        palette->palPalEntry[i].peRed = m_colours[i].rgbRed;
        palette->palPalEntry[i].peGreen = m_colours[i].rgbGreen;
        palette->palPalEntry[i].peBlue = m_colours[i].rgbBlue;
        palette->palPalEntry[i].peFlags = 0;
    }
    m_palette.reset(CreatePalette(palette));
}

void HDib::Draw(HDC dc, int x, int y, int width, int height) const {
    if (!m_loaded)
        return;
    HPALETTE previousPalette = nullptr;
    if (m_palette) {
        previousPalette = SelectPalette(dc, Palette(), FALSE);
        RealizePalette(dc);
    }
    int previousMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // The source height is positive whichever way the rows are stored: a
    // negative one would mirror a top-down image.
    StretchDIBits(dc, x, y, width, height, 0, 0, m_width, AbsHeight(), m_bits,
                  reinterpret_cast<const BITMAPINFO*>(m_info), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
    if (previousPalette)
        SelectPalette(dc, previousPalette, FALSE);
}

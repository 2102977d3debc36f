#include "install/controls/hdib.h"

#include <new>
#include <vector>

#include "framework/handles.h"
#include "install/controls/dib_file.h"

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
    DibFileLayout layout;
    if (!ReadFile(file.get(), m_image.get(), length, &read, nullptr) || read != length ||
        !CheckDibFile(m_image.get(), length, layout)) {
        m_image.reset();
        return false;
    }
    m_info = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.get() + sizeof(BITMAPFILEHEADER));
    m_colours = reinterpret_cast<const RGBQUAD*>(m_image.get() + layout.colourOffset);
    BuildPalette();
    m_bits = m_image.get() + layout.bitsOffset;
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

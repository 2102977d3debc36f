// HDib: one Windows bitmap file held in memory as it was read and painted
// from there, at its natural size or stretched with halftoning.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "framework/handles.h"

class HDib {
public:
    HDib() = default;
    virtual ~HDib() = default;
    HDib(const HDib&) = delete;
    HDib& operator=(const HDib&) = delete;

    // Reads and checks the file and makes it the current image. A file that
    // is missing, empty or cannot be opened leaves the earlier image as it
    // was; a file that is read but rejected leaves the object empty.
    bool LoadFile(const char* path);

    // Paints nothing while no image is loaded.
    void Draw(HDC dc, int x, int y, int width, int height) const;
    void Draw(HDC dc, int x, int y) const { Draw(dc, x, y, m_width, AbsHeight()); }
    void Draw(HDC dc) const { Draw(dc, 0, 0); }

    bool IsLoaded() const { return m_loaded; }
    // The palette built for images of at most 8 bits per pixel, or null.
    HPALETTE Palette() const { return static_cast<HPALETTE>(m_palette.get()); }

    // The colours-used field, or 1 shifted by the bit count when it is 0.
    static int ColorCount(const BITMAPINFOHEADER& info);

    int m_width = 0;
    int m_height = 0; // as stored: negative for top-down images

private:
    int AbsHeight() const { return m_height < 0 ? -m_height : m_height; }
    void Release();
    void BuildPalette();

    bool m_loaded = false;
    std::unique_ptr<BYTE[]> m_image;
    const BITMAPINFOHEADER* m_info = nullptr;
    const RGBQUAD* m_colours = nullptr;
    UniqueGdiObject m_palette;
    const BYTE* m_bits = nullptr;
};

// An Image Library image described as a top-down device-independent bitmap,
// so that GDI can draw its pixels as they are.
#pragma once
#include <windows.h>

#include "family/image_record.h"

class PageImage {
public:
    explicit PageImage(const ImageRecord* image);
    // A live image of a depth GDI can draw, with rows as long as its width needs.
    bool Valid() const { return m_valid; }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&m_info); }

private:
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } m_info{};
    bool m_valid = false;
};

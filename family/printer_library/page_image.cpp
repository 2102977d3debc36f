#include "family/printer_library/page_image.h"

PageImage::PageImage(const ImageRecord* image) {
    if (!image || image->signature != kImageSignature || !image->header || !image->pixels)
        return;
    const ImageHeader& h = *image->header;
    if (h.width <= 0 || h.height <= 0 || h.resolution <= 0)
        return;
    if (h.bitsPerPixel != 1 && h.bitsPerPixel != 8 && h.bitsPerPixel != 24)
        return;
    // Device-independent bitmap rows are padded to 4 bytes, as the library's are.
    long long rowBytes = (static_cast<long long>(h.width) * h.bitsPerPixel + 31) / 32 * 4;
    if (h.stride != rowBytes)
        return;
    m_info.header.biSize = sizeof(BITMAPINFOHEADER);
    m_info.header.biWidth = h.width;
    m_info.header.biHeight = -h.height; // rows run top to bottom
    m_info.header.biPlanes = 1;
    m_info.header.biBitCount = static_cast<WORD>(h.bitsPerPixel);
    m_info.header.biCompression = BI_RGB;
    m_info.header.biXPelsPerMeter = m_info.header.biYPelsPerMeter = MulDiv(h.resolution, 10000, 254);
    if (h.bitsPerPixel == 1) {
        // The library's 1 is black.
        m_info.colors[0] = {255, 255, 255, 0};
        m_info.colors[1] = {0, 0, 0, 0};
        m_info.header.biClrUsed = 2;
    } else if (h.bitsPerPixel == 8) {
        for (int level = 0; level < 256; ++level) {
            BYTE v = static_cast<BYTE>(level);
            m_info.colors[level] = {v, v, v, 0};
        }
        m_info.header.biClrUsed = 256;
    }
    m_valid = true;
}

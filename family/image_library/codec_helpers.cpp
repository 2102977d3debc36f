#include "codecs.h"

#include <cmath>
#include <cstring>

namespace codecs {

int DpiFromPixelsPerMetre(uint32_t ppm) {
    if (ppm == 0)
        return kDefaultResolution;
    int dpi = static_cast<int>(std::lround(ppm * 0.0254));
    return dpi > 0 ? dpi : kDefaultResolution;
}

uint32_t PixelsPerMetreFromDpi(int dpi) { return static_cast<uint32_t>(std::lround(dpi / 0.0254)); }

void ExpandBitsToGray(const uint8_t* bits, int width, uint8_t* gray) {
    for (int x = 0; x < width; ++x)
        gray[x] = (bits[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
}

// Four pixels at a time in three 32-bit words: byte by byte, this copy cost
// a colour TIFF page about as much as libjpeg's colour conversion.
void SwapRedBlue(const uint8_t* bgr, int width, uint8_t* rgb) {
    int x = 0;
    for (; x + 4 <= width; x += 4, bgr += 12, rgb += 12) {
        uint32_t w[3];
        std::memcpy(w, bgr, sizeof w); // b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3, low byte first
        const uint32_t out[3] = {
            ((w[0] >> 16) & 0xFFu) | (w[0] & 0xFF00u) | ((w[0] & 0xFFu) << 16) | ((w[1] & 0xFF00u) << 16),
            (w[1] & 0xFFu) | ((w[0] >> 24) << 8) | ((w[2] & 0xFFu) << 16) | (w[1] & 0xFF000000u),
            ((w[1] >> 16) & 0xFFu) | ((w[2] >> 24) << 8) | (w[2] & 0xFF0000u) | ((w[2] & 0xFF00u) << 16),
        };
        std::memcpy(rgb, out, sizeof out);
    }
    for (; x < width; ++x, bgr += 3, rgb += 3) {
        rgb[0] = bgr[2];
        rgb[1] = bgr[1];
        rgb[2] = bgr[0];
    }
}

TiffCompression TiffCompressionFor(int quality) {
    if (quality <= 0)
        return TiffCompression::kNone;
    if (quality >= 100)
        return TiffCompression::kLzw;
    return TiffCompression::kJpeg;
}

} // namespace codecs

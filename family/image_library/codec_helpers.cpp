#include "codecs.h"

#include <cmath>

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

TiffCompression TiffCompressionFor(int quality) {
    if (quality <= 0)
        return TiffCompression::kNone;
    if (quality >= 100)
        return TiffCompression::kLzw;
    return TiffCompression::kJpeg;
}

} // namespace codecs

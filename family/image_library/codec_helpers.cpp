#include "family/image_library/codecs.h"

#include <tmmintrin.h>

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

namespace {
// Five pixels to a 16-byte shuffle, each store's last byte overwritten by the
// next: byte by byte, this copy cost a colour TIFF page about 8 ms under
// Wine, as much as libjpeg's whole colour conversion; this way about 2.5.
// Returns the pixels done; the last few are left to the caller.
__attribute__((target("ssse3"))) int SwapRedBlueSsse3(const uint8_t* bgr, int width, uint8_t* rgb) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    const int bytes = width * 3;
    int i = 0;
    for (; i + 16 <= bytes; i += 15)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + i),
                         _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + i)), order));
    return i / 3;
}
} // namespace

void SwapRedBlue(const uint8_t* bgr, int width, uint8_t* rgb) {
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    const int done = shuffle ? SwapRedBlueSsse3(bgr, width, rgb) : 0;
    bgr += done * 3;
    rgb += done * 3;
    for (int x = done; x < width; ++x, bgr += 3, rgb += 3) {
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

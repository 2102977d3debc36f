// TIFF files through libtiff: the reader (the writer is tiff_writer.cpp).
// Black-and-white pages of one sample come back as they are, everything else
// through libtiff's RGBA reader.
#include <cmath>
#include <vector>

#include <tiffio.h>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"
#include "family/image_library/tiff_page.h"

namespace codecs {
namespace {

int ResolutionOf(TIFF* tif) {
    float xres = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) || !(xres > 0) || xres > 100000)
        return kDefaultResolution;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_CENTIMETER)
        return static_cast<int>(std::lround(xres * 2.54));
    if (unit == RESUNIT_NONE)
        return kDefaultResolution;
    return static_cast<int>(std::lround(xres));
}

} // namespace

ImageRecord* ReadTiff(const char* path) {
    TiffHandle file(TIFFOpen(path, "r"));
    TIFF* tif = file.get();
    if (!tif)
        return nullptr;
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    if (width == 0 || height == 0 || width > image_store::kMaxSide || height > image_store::kMaxSide)
        return nullptr;
    const int dpi = ResolutionOf(tif);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const bool grayPhotometric = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;

    if (bits == 1 && samples == 1 && grayPhotometric && !TIFFIsTiled(tif)) {
        ImageRecord* image = image_store::Create(w, h, 1, dpi);
        if (!image)
            return nullptr;
        std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tif)) + 4);
        const size_t bytes = (static_cast<size_t>(w) + 7) / 8;
        for (int y = 0; y < h; ++y) {
            if (TIFFReadScanline(tif, line.data(), static_cast<uint32_t>(y), 0) < 0) {
                image_store::Release(image);
                return nullptr;
            }
            uint8_t* dst = image_store::Row(image, y);
            for (size_t i = 0; i < bytes; ++i)
                dst[i] = photometric == PHOTOMETRIC_MINISWHITE ? line[i] : static_cast<uint8_t>(~line[i]);
            if (w % 8) // keep the padding white
                dst[bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - w % 8));
        }
        return image;
    }

    // Everything else through libtiff's RGBA reader.
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (pixels * 4 > image_store::kMaxPixelBytes)
        return nullptr;
    std::vector<uint32_t> rgba(static_cast<size_t>(pixels));
    if (!TIFFReadRGBAImageOriented(tif, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0))
        return nullptr;
    const bool gray = samples == 1 && grayPhotometric;
    ImageRecord* image = image_store::Create(w, h, gray ? 8 : 24, dpi);
    if (!image)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = image_store::Row(image, y);
        const uint32_t* src = &rgba[static_cast<size_t>(y) * width];
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            if (gray) {
                dst[x] = static_cast<uint8_t>(TIFFGetR(p));
            } else {
                dst[x * 3] = static_cast<uint8_t>(TIFFGetB(p));
                dst[x * 3 + 1] = static_cast<uint8_t>(TIFFGetG(p));
                dst[x * 3 + 2] = static_cast<uint8_t>(TIFFGetR(p));
            }
        }
    }
    return image;
}

} // namespace codecs

// TIFF files through libtiff. Black-and-white pages: CCITT G4, 1 is black
// (min-is-white). Gray and colour pages: compressed as TiffCompressionFor
// says. An append opens the file in libtiff's "a" mode, which writes the new
// page and its directory after the existing data and links the directory in:
// the earlier pages are not rewritten.
#include <cmath>
#include <vector>

#include <tiffio.h>

#include "codecs.h"
#include "image_store.h"

namespace codecs {
namespace {

struct TiffCloser {
    TIFF* tif;
    ~TiffCloser() {
        if (tif)
            TIFFClose(tif);
    }
};

bool SetPageTags(TIFF* tif, const ImageHeader& h, int quality) {
    bool ok = TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) &&
              TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(h.width)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(h.height)) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(h.resolution)) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(h.resolution)) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_SOFTWARE, "Oskarin Image Library");
    if (!ok)
        return false;
    if (h.bitsPerPixel == 1) {
        return TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1) &&
               TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(h.height));
    }
    const bool colour = h.bitsPerPixel == 24;
    ok = TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1);
    if (!ok)
        return false;
    switch (TiffCompressionFor(quality)) {
    case TiffCompression::kNone:
        return TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    case TiffCompression::kLzw:
        return TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    case TiffCompression::kJpeg:
        // Colour as YCbCr (what readers expect of JPEG in TIFF), handed over as RGB rows.
        ok = TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG) &&
             TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_MINISBLACK) &&
             TIFFSetField(tif, TIFFTAG_JPEGQUALITY, quality) &&
             TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 64);
        return ok && (!colour || TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB));
    }
    return false;
}

bool WritePage(TIFF* tif, const ImageRecord* image, int quality) {
    const ImageHeader& h = *image->header;
    if (!SetPageTags(tif, h, quality))
        return false;
    std::vector<uint8_t> rgb(h.bitsPerPixel == 24 ? static_cast<size_t>(h.width) * 3 : 0);
    for (int y = 0; y < h.height; ++y) {
        uint8_t* row = image_store::Row(image, y);
        if (h.bitsPerPixel == 24) {
            SwapRedBlue(row, h.width, rgb.data());
            row = rgb.data();
        }
        if (TIFFWriteScanline(tif, row, static_cast<uint32_t>(y), 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(tif) != 0;
}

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

bool WriteTiff(const char* path, const ImageRecord* image, int quality, bool append) {
    TiffCloser file{TIFFOpen(path, append ? "a" : "w")};
    return file.tif && WritePage(file.tif, image, quality);
}

ImageRecord* ReadTiff(const char* path) {
    TiffCloser file{TIFFOpen(path, "r")};
    TIFF* tif = file.tif;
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

// TIFF pages through libtiff. Black-and-white pages: CCITT G4, 1 is black
// (min-is-white). Gray and colour pages: compressed as TiffCompressionFor
// says; JPEG pages on several threads where the machine has them
// (tiff_strips.h). An append opens the file in libtiff's "a" mode, which
// writes the new page and its directory after the existing data and links the
// directory in: the earlier pages are not rewritten.
#include <new>
#include <vector>

#include <tiffio.h>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"
#include "family/image_library/tiff_page.h"
#include "family/image_library/tiff_strips.h"

namespace codecs {

// Called for the page itself with its full height and by CompressRange with the height of one
// range, which is why height is separate from h.height. The tags have to be in place before any
// row is written.
bool SetTiffPageTags(TIFF* tif, const ImageHeader& h, int quality, int height) {
    bool ok = TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) &&
              TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(h.width)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height)) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(h.resolution)) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(h.resolution)) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_SOFTWARE, "Oskarin Image Library");
    if (!ok)
        return false;
    // Quality plays no part here. The whole page is a single strip, so there is nothing to share
    // out among threads.
    if (h.bitsPerPixel == 1) {
        return TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1) &&
               TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
    }
    const bool colour = h.bitsPerPixel == 24;
    ok = TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1);
    if (!ok)
        return false;
    switch (TiffCompressionFor(quality)) {
    case TiffCompression::kNone:
        // The default strip size comes last because libtiff works it out from the row size, which
        // needs the width, bits and samples set above.
        return TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    case TiffCompression::kLzw:
        return TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK) &&
               TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
               TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    // Compression is set first: the JPEG quality and colour mode are pseudo-tags that libtiff
    // knows only once the JPEG codec is chosen. The 64 rows must agree with kRowsPerStrip in
    // PlanTiffStrips, and strip heights in JPEG must stay a multiple of the 16 rows that a block
    // with halved chroma covers.
    case TiffCompression::kJpeg:
        // Colour as YCbCr (what readers expect of JPEG in TIFF), handed over as RGB rows.
        ok = TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG) &&
             TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_MINISBLACK) &&
             TIFFSetField(tif, TIFFTAG_JPEGQUALITY, quality) &&
             TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 64);
        // Only colour needs the mode: it makes the codec convert RGB rows to YCbCr itself, where
        // it would otherwise take the rows as YCbCr already.
        return ok && (!colour || TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB));
    }
    return false;
}

// Several threads may run this at once on one image, each with its own tif; the row buffer is
// local to the call, so they share no buffer they write to.
bool WriteTiffRows(TIFF* tif, const ImageRecord* image, int first, int end) {
    const ImageHeader& h = *image->header;
    try {
        std::vector<uint8_t> rgb(h.bitsPerPixel == 24 ? static_cast<size_t>(h.width) * 3 : 0);
        for (int y = first; y < end; ++y) {
            uint8_t* row = image_store::Row(image, y);
            if (h.bitsPerPixel == 24) {
                // The swap goes into the buffer and not into the row itself, since the image
                // belongs to the caller and other threads may be reading it.
                SwapRedBlue(row, h.width, rgb.data());
                row = rgb.data();
            }
            // Row numbers count from the start of the range: with first = 128, page row 130
            // becomes row 2 of the range's own file. For a whole page first is 0 and the two
            // agree.
            if (TIFFWriteScanline(tif, row, static_cast<uint32_t>(y - first), 0) < 0)
                return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {

bool WritePage(TIFF* tif, const ImageRecord* image, int quality, const StripPlan& plan,
               const ThreadStarter& start) {
    const ImageHeader& h = *image->header;
    if (!SetTiffPageTags(tif, h, quality, h.height))
        return false;
    // The page's kind is tested again here because WriteTiffPage accepts any plan; a plan of
    // several parts has no effect on pages that are not JPEG.
    const bool jpeg = h.bitsPerPixel != 1 && TiffCompressionFor(quality) == TiffCompression::kJpeg;
    const bool written = jpeg && plan.parts > 1 ? WriteTiffStrips(tif, image, quality, plan, start)
                                                 : WriteTiffRows(tif, image, 0, h.height);
    // The directory goes last, as it records where the strips written before it lie, and it is
    // written here only when all rows succeeded.
    return written && TIFFWriteDirectory(tif) != 0;
}

} // namespace

bool WriteTiffPage(const char* path, const ImageRecord* image, int quality, bool append, const StripPlan& plan,
                   const ThreadStarter& start) {
    // Mode "w" empties an existing file, so a first page replaces whatever stood at the path.
    TiffHandle file(TIFFOpen(path, append ? "a" : "w"));
    return file && WritePage(file.get(), image, quality, plan, start);
}

// Takes the plan from the page and the machine. A JPEG page of 2000 rows has 32 strips; with 8
// usable processors the limit of four threads decides, giving four ranges of 8 strips, the first
// being rows 0 to 511.
bool WriteTiff(const char* path, const ImageRecord* image, int quality, bool append) {
    return WriteTiffPage(path, image, quality, append, PlanTiffStrips(image, quality));
}

} // namespace codecs

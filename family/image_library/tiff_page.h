// What the TIFF writer and its strip writer share: the owner of a libtiff
// handle, a page's tags and the writing of its rows.
#pragma once
#include <memory>

#include <tiffio.h>

#include "family/image_record.h"

namespace codecs {

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// The tags of a page of the image's kind and size but `height` rows high,
// compressed as TiffCompressionFor(quality) says.
bool SetTiffPageTags(TIFF* tif, const ImageHeader& h, int quality, int height);

// Rows first to end of the image as rows 0 on of tif, through its codec. The
// image is only read. False when libtiff or memory failed; throws nothing.
bool WriteTiffRows(TIFF* tif, const ImageRecord* image, int first, int end);

} // namespace codecs

#include "family/pdf_library/page_image.h"

#include <zlib.h>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"

namespace {

bool Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

} // namespace

std::vector<uint8_t> BlackWhiteRows(const ImageRecord* image) {
    const ImageHeader& h = *image->header;
    const size_t rowBytes = (static_cast<size_t>(h.width) + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(h.height));
    for (int y = 0; y < h.height; ++y) {
        const uint8_t* src = image_store::Row(image, y);
        uint8_t* dst = rows.data() + rowBytes * static_cast<size_t>(y);
        for (size_t i = 0; i < rowBytes; ++i)
            dst[i] = static_cast<uint8_t>(~src[i]);
    }
    return rows;
}

bool EncodePageImage(const ImageRecord* image, int quality, PageImage& page) {
    const ImageHeader& h = *image->header;
    page.width = h.width;
    page.height = h.height;
    page.resolution = h.resolution;
    switch (h.bitsPerPixel) {
    case 1:
        page.colour = PageColour::kBlackWhite;
        return Deflate(BlackWhiteRows(image), page.data);
    case 8:
    case 24:
        page.colour = h.bitsPerPixel == 8 ? PageColour::kGray : PageColour::kColour;
        return codecs::EncodeJpeg(image, quality, page.data); // the codec clamps it
    default:
        return false;
    }
}

double PointsFromPixels(int pixels, int resolution) {
    return 72.0 * pixels / (resolution > 0 ? resolution : codecs::kDefaultResolution);
}

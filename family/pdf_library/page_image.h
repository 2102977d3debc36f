// A page image as the PDF carries it: colour and gray pages JPEG-compressed
// (DCTDecode), black-and-white pages losslessly as 1-bit rows (FlateDecode).
#pragma once
#include <cstdint>
#include <vector>

#include "family/image_record.h"

enum class PageColour { kColour, kGray, kBlackWhite };

struct PageImage {
    int width = 0;      // pixels
    int height = 0;     // pixels
    int resolution = 0; // dots per inch
    PageColour colour = PageColour::kColour;
    std::vector<uint8_t> data; // the compressed image stream
};

// quality: JPEG quality, clamped to 1..100; black-and-white pages ignore it.
bool EncodePageImage(const ImageRecord* image, int quality, PageImage& page);

// The rows of a 1-bit image (1 is black, rows padded to 4 bytes) as PDF's
// 1-bit DeviceGray takes them: 0 is black, each row padded only to a byte.
std::vector<uint8_t> BlackWhiteRows(const ImageRecord* image);

// A page side in points (72 to the inch); a resolution that is not positive
// counts as the default one of files that state none (200 dpi).
double PointsFromPixels(int pixels, int resolution);

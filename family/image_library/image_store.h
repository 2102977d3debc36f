// Page images of the Image Library: one allocation holding the record, the
// header and the pixels, recognised by its signature.
#pragma once
#include <cstdint>

#include "family/image_record.h"

namespace image_store {

// Largest image accepted: 60000 pixels a side and 768 MiB of pixels.
constexpr int kMaxSide = 60000;
constexpr uint64_t kMaxPixelBytes = 768ull << 20;

// Bytes of one row, padded to 4 bytes; 0 when the arguments make no image.
uint32_t StrideFor(int width, int bitsPerPixel);

// A new white image (1-bit rows 0, 8-bit 255, 24-bit 255), or null.
ImageRecord* Create(int width, int height, int bitsPerPixel, int resolution);

// The same with the pixels left as they are: for readers that fill every row.
ImageRecord* CreateUnfilled(int width, int height, int bitsPerPixel, int resolution);

// True for a live image of this library whose header is consistent.
bool IsValid(const ImageRecord* image);

// Ends the image; its memory may serve a later image.
void Release(ImageRecord* image);

inline uint8_t* Row(const ImageRecord* image, int y) {
    return image->pixels + static_cast<size_t>(y) * image->header->stride;
}

} // namespace image_store

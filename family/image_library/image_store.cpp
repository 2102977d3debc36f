#include "image_store.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace image_store {
namespace {

// The allocation: record, header, then the pixels.
struct ImageBlock {
    ImageRecord record;
    ImageHeader header;
};

bool ValidBits(int bits) { return bits == 1 || bits == 8 || bits == 24; }

// Only records made by Create: header and pixels sit where Create put them.
bool IsOurBlock(const ImageRecord* image) {
    const auto* block = reinterpret_cast<const ImageBlock*>(image);
    return image->signature == kImageSignature && image->header == &block->header &&
           image->pixels == reinterpret_cast<const uint8_t*>(block + 1);
}

} // namespace

uint32_t StrideFor(int width, int bitsPerPixel) {
    if (width <= 0 || width > kMaxSide || !ValidBits(bitsPerPixel))
        return 0;
    uint64_t bits = static_cast<uint64_t>(width) * bitsPerPixel;
    return static_cast<uint32_t>(((bits + 31) / 32) * 4);
}

ImageRecord* Create(int width, int height, int bitsPerPixel, int resolution) {
    uint32_t stride = StrideFor(width, bitsPerPixel);
    if (stride == 0 || height <= 0 || height > kMaxSide || resolution <= 0 || resolution > 100000)
        return nullptr;
    uint64_t pixelBytes = static_cast<uint64_t>(stride) * height;
    if (pixelBytes > kMaxPixelBytes)
        return nullptr;
    void* memory = std::malloc(sizeof(ImageBlock) + static_cast<size_t>(pixelBytes));
    if (!memory)
        return nullptr;
    auto* block = new (memory) ImageBlock{};
    block->header = {sizeof(ImageHeader), width, height, resolution, bitsPerPixel, static_cast<int32_t>(stride)};
    block->record.header = &block->header;
    block->record.flags = 0;
    block->record.pixels = reinterpret_cast<uint8_t*>(block + 1);
    block->record.signature = kImageSignature;
    std::memset(block->record.pixels, bitsPerPixel == 1 ? 0x00 : 0xFF, static_cast<size_t>(pixelBytes));
    return &block->record;
}

bool IsValid(const ImageRecord* image) {
    if (!image || !IsOurBlock(image))
        return false;
    const ImageHeader* h = image->header;
    uint32_t stride = StrideFor(h->width, h->bitsPerPixel);
    return h->size == sizeof(ImageHeader) && stride != 0 && static_cast<uint32_t>(h->stride) == stride &&
           h->height > 0 && h->height <= kMaxSide && h->resolution > 0;
}

void Release(ImageRecord* image) {
    if (!image || !IsOurBlock(image))
        return;
    image->signature = 0;
    std::free(reinterpret_cast<ImageBlock*>(image));
}

} // namespace image_store

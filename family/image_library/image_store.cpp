#include "family/image_library/image_store.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace image_store {
namespace {

// The allocation: record, header, then the pixels.
struct ImageBlock {
    ImageRecord record;
    ImageHeader header;
    size_t capacity; // pixel bytes the allocation holds
};

// Released blocks kept for the next images: a scan releases one page and
// creates the next of the same size, and under Wine first touching freshly
// allocated memory costs several times what filling a used block does. At
// most two blocks are kept, so memory stays that of the largest pages.
class SpareBlocks {
public:
    ~SpareBlocks() {
        for (ImageBlock* block : m_blocks)
            std::free(block);
    }

    // The smallest kept block with room for the pixels, or null.
    ImageBlock* Take(size_t pixelBytes) {
        std::lock_guard<std::mutex> hold(m_lock);
        ImageBlock** best = nullptr;
        for (ImageBlock*& block : m_blocks)
            if (block && block->capacity >= pixelBytes && (!best || block->capacity < (*best)->capacity))
                best = &block;
        if (!best)
            return nullptr;
        ImageBlock* taken = *best;
        *best = nullptr;
        return taken;
    }

    // Keeps the block, or frees it (or a smaller kept one) when both places are taken.
    void Give(ImageBlock* block) {
        if (block->capacity > kLargestKept) {
            std::free(block);
            return;
        }
        std::lock_guard<std::mutex> hold(m_lock);
        ImageBlock** smallest = &m_blocks[0];
        for (ImageBlock*& kept : m_blocks) {
            if (!kept) {
                kept = block;
                return;
            }
            if (kept->capacity < (*smallest)->capacity)
                smallest = &kept;
        }
        if ((*smallest)->capacity < block->capacity)
            std::swap(*smallest, block);
        std::free(block);
    }

private:
    static constexpr size_t kLargestKept = 128u << 20;
    std::mutex m_lock;
    ImageBlock* m_blocks[2] = {};
};

SpareBlocks& Spares() {
    static SpareBlocks spares;
    return spares;
}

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

ImageRecord* CreateUnfilled(int width, int height, int bitsPerPixel, int resolution) {
    uint32_t stride = StrideFor(width, bitsPerPixel);
    if (stride == 0 || height <= 0 || height > kMaxSide || resolution <= 0 || resolution > 100000)
        return nullptr;
    uint64_t pixelBytes = static_cast<uint64_t>(stride) * height;
    if (pixelBytes > kMaxPixelBytes)
        return nullptr;
    const size_t bytes = static_cast<size_t>(pixelBytes);
    ImageBlock* block = Spares().Take(bytes);
    if (!block) {
        void* memory = std::malloc(sizeof(ImageBlock) + bytes);
        if (!memory)
            return nullptr;
        block = new (memory) ImageBlock{};
        block->capacity = bytes;
    }
    block->header = {sizeof(ImageHeader), width, height, resolution, bitsPerPixel, static_cast<int32_t>(stride)};
    block->record.header = &block->header;
    block->record.flags = 0;
    block->record.pixels = reinterpret_cast<uint8_t*>(block + 1);
    block->record.signature = kImageSignature;
    return &block->record;
}

ImageRecord* Create(int width, int height, int bitsPerPixel, int resolution) {
    ImageRecord* image = CreateUnfilled(width, height, bitsPerPixel, resolution);
    if (image)
        std::memset(image->pixels, bitsPerPixel == 1 ? 0x00 : 0xFF,
                    static_cast<size_t>(image->header->stride) * static_cast<size_t>(height));
    return image;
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
    Spares().Give(reinterpret_cast<ImageBlock*>(image));
}

} // namespace image_store

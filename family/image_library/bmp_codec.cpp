// Windows bitmaps: bottom-up BI_RGB rows; 1-bit with a black-and-white
// palette, 8-bit with a gray palette, 24-bit blue-green-red.
#include <cstring>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"

namespace codecs {
namespace {

#pragma pack(push, 1)
struct FileHeader {
    uint16_t type;
    uint32_t size;
    uint16_t reserved1, reserved2;
    uint32_t offBits;
};
struct InfoHeader {
    uint32_t size;
    int32_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression, sizeImage;
    int32_t xPelsPerMeter, yPelsPerMeter;
    uint32_t clrUsed, clrImportant;
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 14 && sizeof(InfoHeader) == 40, "BMP headers");

constexpr size_t kChunkBytes = 1u << 20;

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

} // namespace

uint64_t BmpFileBytes(const ImageRecord* image) {
    const ImageHeader& h = *image->header;
    const uint32_t paletteEntries = h.bitsPerPixel == 1 ? 2 : h.bitsPerPixel == 8 ? 256 : 0;
    return sizeof(FileHeader) + sizeof(InfoHeader) + paletteEntries * 4 +
           static_cast<uint64_t>(static_cast<uint32_t>(h.stride)) * static_cast<uint32_t>(h.height);
}

bool WriteBmp(std::FILE* file, const ImageRecord* image) {
    const ImageHeader& h = *image->header;
    const int bits = h.bitsPerPixel;
    const uint32_t paletteEntries = bits == 1 ? 2 : bits == 8 ? 256 : 0;
    const uint32_t stride = static_cast<uint32_t>(h.stride);
    FileHeader fh{};
    InfoHeader ih{};
    fh.type = 0x4D42;
    fh.offBits = sizeof fh + sizeof ih + paletteEntries * 4;
    fh.size = fh.offBits + stride * static_cast<uint32_t>(h.height);
    ih.size = sizeof ih;
    ih.width = h.width;
    ih.height = h.height;
    ih.planes = 1;
    ih.bitCount = static_cast<uint16_t>(bits);
    ih.sizeImage = stride * static_cast<uint32_t>(h.height);
    ih.xPelsPerMeter = ih.yPelsPerMeter = static_cast<int32_t>(PixelsPerMetreFromDpi(h.resolution));
    ih.clrUsed = ih.clrImportant = paletteEntries;
    if (std::fwrite(&fh, sizeof fh, 1, file) != 1 || std::fwrite(&ih, sizeof ih, 1, file) != 1)
        return false;
    uint8_t palette[256 * 4];
    for (uint32_t i = 0; i < paletteEntries; ++i) {
        // 1-bit: index 0 black, 1 white; our rows have 1 for black, so they are inverted below.
        uint8_t level = bits == 1 ? static_cast<uint8_t>(i * 255) : static_cast<uint8_t>(i);
        palette[i * 4] = palette[i * 4 + 1] = palette[i * 4 + 2] = level;
        palette[i * 4 + 3] = 0;
    }
    if (paletteEntries && std::fwrite(palette, 4, paletteEntries, file) != paletteEntries)
        return false;
    // Rows gathered into large writes: one write per row costs a system call
    // each, which Wine makes dear. Each thread keeps its chunk from page to
    // page, as first touching fresh memory is dear too. It is not one of the
    // pooled buffers: a page written while the next one is read would take
    // the reader's whole-file buffer and leave the reader to grow another.
    thread_local Bytes chunk;
    const size_t rowsPerChunk = stride >= kChunkBytes ? 1 : kChunkBytes / stride;
    chunk.resize(rowsPerChunk * stride);
    size_t filled = 0;
    for (int y = h.height - 1; y >= 0; --y) {
        const uint8_t* src = image_store::Row(image, y);
        uint8_t* dst = chunk.data() + filled;
        if (bits == 1) {
            for (uint32_t i = 0; i < stride; ++i)
                dst[i] = static_cast<uint8_t>(~src[i]);
        } else {
            std::memcpy(dst, src, stride);
        }
        filled += stride;
        if ((filled == chunk.size() || y == 0) && std::fwrite(chunk.data(), 1, filled, file) != filled)
            return false;
        if (filled == chunk.size())
            filled = 0;
    }
    return true;
}

bool ParseBmp(const uint8_t* head, size_t headSize, uint64_t fileSize, BmpLayout& layout) {
    if (headSize < 14 + 40 || headSize > fileSize || head[0] != 'B' || head[1] != 'M')
        return false;
    const uint8_t* info = head + 14;
    const uint32_t infoSize = Read32(info);
    const uint32_t offBits = Read32(head + 10);
    // 64-bit sums: a header size near 4 GiB must not wrap round to a small one.
    if (infoSize < 40 || 14 + uint64_t(infoSize) > headSize)
        return false;
    InfoHeader ih;
    std::memcpy(&ih, info, sizeof ih);
    if (ih.planes != 1 || ih.compression != 0 || ih.width <= 0 || ih.height == 0 || ih.height == INT32_MIN)
        return false;
    const int bits = ih.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    const bool bottomUp = ih.height > 0;
    const int width = ih.width, height = bottomUp ? ih.height : -ih.height;
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    if (offBits > fileSize || stride * height > fileSize - offBits)
        return false;
    // Palette (for 1, 4 and 8 bits).
    const uint32_t colours = bits <= 8 ? (ih.clrUsed ? ih.clrUsed : 1u << bits) : 0;
    if (colours > 256 || 14 + uint64_t(infoSize) + colours * 4 > headSize)
        return false;
    layout.width = width;
    layout.height = height;
    layout.bits = bits;
    layout.resolution = DpiFromPixelsPerMetre(static_cast<uint32_t>(ih.xPelsPerMeter));
    layout.stride = static_cast<size_t>(stride);
    layout.offBits = offBits;
    layout.bottomUp = bottomUp;
    layout.colours = colours;
    layout.palette = info + infoSize;
    return true;
}

bool BmpLayout::GrayPalette() const {
    for (uint32_t i = 0; i < colours; ++i)
        if (palette[i * 4] != palette[i * 4 + 1] || palette[i * 4 + 1] != palette[i * 4 + 2])
            return false;
    return true;
}

uint8_t BmpLayout::PaletteGray(uint32_t index) const {
    if (index >= colours)
        return 0;
    const uint8_t* c = palette + index * 4;
    return static_cast<uint8_t>((c[2] * 30 + c[1] * 59 + c[0] * 11) / 100);
}

ImageRecord* ReadBmp(const Bytes& data) {
    BmpLayout bmp;
    if (!ParseBmp(data.data(), data.size(), data.size(), bmp))
        return nullptr;
    const int bits = bmp.bits, width = bmp.width, height = bmp.height, dpi = bmp.resolution;
    const int outBits = bits == 1 ? 1 : (bits <= 8 && bmp.GrayPalette()) ? 8 : 24;
    if (bits == 24 || (bits == 8 && outBits == 8)) {
        // Scanned colour and gray pages: whole rows at a time.
        ImageRecord* image = image_store::CreateUnfilled(width, height, outBits, dpi);
        if (!image)
            return nullptr;
        const size_t stride = static_cast<size_t>(image->header->stride); // the file's row size too
        uint8_t gray[256];
        for (uint32_t i = 0; i < 256; ++i)
            gray[i] = bmp.PaletteGray(i);
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = data.data() + bmp.RowOffset(y);
            uint8_t* dst = image_store::Row(image, y);
            if (bits == 24) {
                std::memcpy(dst, src, stride);
            } else {
                for (int x = 0; x < width; ++x)
                    dst[x] = gray[src[x]];
                std::memset(dst + width, 0, stride - static_cast<size_t>(width));
            }
        }
        return image;
    }
    ImageRecord* image = image_store::Create(width, height, outBits, dpi);
    if (!image)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = data.data() + bmp.RowOffset(y);
        uint8_t* dst = image_store::Row(image, y);
        for (int x = 0; x < width; ++x) {
            uint32_t index = 0;
            const uint8_t* rgb = nullptr;
            switch (bits) {
            case 1: index = (src[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: index = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15; break;
            case 8: index = src[x]; break;
            case 24: rgb = src + x * 3; break;
            default: rgb = src + x * 4; break;
            }
            if (outBits == 1) {
                if (bmp.PaletteGray(index) < 128)
                    dst[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
            } else if (outBits == 8) {
                dst[x] = bmp.PaletteGray(index);
            } else if (rgb) {
                dst[x * 3] = rgb[0], dst[x * 3 + 1] = rgb[1], dst[x * 3 + 2] = rgb[2];
            } else {
                const uint8_t* c = index < bmp.colours ? bmp.palette + index * 4 : reinterpret_cast<const uint8_t*>("\0\0\0");
                dst[x * 3] = c[0], dst[x * 3 + 1] = c[1], dst[x * 3 + 2] = c[2];
            }
        }
    }
    return image;
}

} // namespace codecs

#include "install/controls/dib_file.h"

namespace {
constexpr uint16_t kBitmapType = 0x4D42; // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// Compressions of the info header.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// A run-length image is decoded whole when it is painted, and a few bytes of
// runs can claim any size: its decoded pixels are bounded (4096 x 4096 at
// 8 bits), far above any picture of an installer page.
constexpr uint64_t kMaxDecodedRunLengthBytes = 16ull << 20;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Bytes of one row of pixels, padded to 32 bits.
uint64_t RowBytes(uint32_t width, uint32_t bitCount) {
    return ((uint64_t(width) * bitCount + 31) / 32) * 4;
}
} // namespace

bool CheckDibFile(const uint8_t* file, uint32_t length, DibFileLayout& layout) {
    if (length < kFileHeaderSize + kInfoHeaderSize)
        return false;
    if (Read16(file) != kBitmapType || Read32(file + 2) != length)
        return false;
    const uint8_t* info = file + kFileHeaderSize;
    const uint32_t infoSize = Read32(info);
    const int32_t width = static_cast<int32_t>(Read32(info + 4));
    const int32_t height = static_cast<int32_t>(Read32(info + 8));
    const uint32_t planes = Read16(info + 12), bits = Read16(info + 14);
    const uint32_t compression = Read32(info + 16), sizeImage = Read32(info + 20), clrUsed = Read32(info + 32);
    if (infoSize < kInfoHeaderSize || infoSize > length - kFileHeaderSize)
        return false;
    if (width <= 0 || height == 0 || planes != 1)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The colour table: the palette of a paletted image, the masks of a
    // bit-field image with the short header, and what colours-used adds.
    uint64_t tableEntries = clrUsed != 0 ? clrUsed : bits <= 8 ? (1u << bits) : 0;
    if (bits <= 8 && (tableEntries == 0 || tableEntries > (1u << bits)))
        return false;
    uint64_t tableBytes = tableEntries * 4;
    if (compression == kBitFields && infoSize == kInfoHeaderSize)
        tableBytes += 12;
    if (uint64_t(kFileHeaderSize) + infoSize + tableBytes > length)
        return false;
    // The pixels: every row for uncompressed images, the stated size for run-length ones.
    uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
    uint64_t pixelBytes = 0;
    switch (compression) {
    case kRgb:
        pixelBytes = RowBytes(static_cast<uint32_t>(width), bits) * rows;
        break;
    case kBitFields:
        if (bits != 16 && bits != 32)
            return false;
        pixelBytes = RowBytes(static_cast<uint32_t>(width), bits) * rows;
        break;
    case kRle8:
    case kRle4:
        if (bits != (compression == kRle8 ? 8u : 4u) || height < 0 || sizeImage == 0)
            return false;
        if (RowBytes(static_cast<uint32_t>(width), bits) * rows > kMaxDecodedRunLengthBytes)
            return false;
        pixelBytes = sizeImage;
        break;
    default:
        return false;
    }
    const uint32_t offset = Read32(file + 10);
    if (offset < kFileHeaderSize + kInfoHeaderSize || offset > length || pixelBytes > length - offset)
        return false;
    layout.infoSize = infoSize;
    layout.colourOffset = kFileHeaderSize + infoSize;
    layout.colourCount = bits <= 8 ? static_cast<uint32_t>(tableEntries) : 0;
    layout.bitsOffset = offset;
    layout.pixelBytes = pixelBytes;
    return true;
}

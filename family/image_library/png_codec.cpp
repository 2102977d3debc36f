// PNG files read through libpng's simplified interface (png_writer.cpp
// writes them).
#include <cstring>

#include <png.h>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"

namespace codecs {
namespace {

// Every chunk up to IEND must lie inside the file. libpng takes a chunk's
// length on trust and allocates it before it finds the data missing, so a few
// bytes claiming a 2 GB ancillary chunk would cost gigabytes and seconds.
bool ChunksFit(const Bytes& data) {
    for (size_t pos = 8; pos < data.size();) {
        if (data.size() - pos < 12)
            return false;
        const uint32_t length = static_cast<uint32_t>(data[pos]) << 24 | data[pos + 1] << 16 | data[pos + 2] << 8 | data[pos + 3];
        if (length > data.size() - pos - 12)
            return false;
        if (std::memcmp(&data[pos + 4], "IEND", 4) == 0)
            return true;
        pos += 12 + length;
    }
    return false;
}

} // namespace

ImageRecord* ReadPng(const Bytes& data) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!ChunksFit(data) || !png_image_begin_read_from_memory(&png, data.data(), data.size()))
        return nullptr;
    // IHDR: bit depth at byte 24, colour type at 25; a 1-bit gray page stays 1-bit.
    const bool bilevel = data.size() > 25 && data[24] == 1 && data[25] == 0;
    const bool colour = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    png.format = colour ? PNG_FORMAT_BGR : PNG_FORMAT_GRAY;
    // Resolution: the pHYs chunk, found by hand since the simplified API omits it.
    int dpi = kDefaultResolution;
    for (size_t pos = 8; pos + 12 <= data.size();) {
        uint32_t length = static_cast<uint32_t>(data[pos]) << 24 | data[pos + 1] << 16 | data[pos + 2] << 8 | data[pos + 3];
        if (length > data.size() - pos - 12)
            break;
        if (std::memcmp(&data[pos + 4], "pHYs", 4) == 0 && length >= 9 && data[pos + 16] == 1) {
            const uint8_t* p = &data[pos + 8];
            dpi = DpiFromPixelsPerMetre(static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            break;
        }
        if (std::memcmp(&data[pos + 4], "IDAT", 4) == 0)
            break;
        pos += 12 + length;
    }
    const int width = static_cast<int>(png.width), height = static_cast<int>(png.height);
    ImageRecord* image = image_store::Create(width, height, colour ? 24 : 8, dpi);
    if (!image) {
        png_image_free(&png);
        return nullptr;
    }
    png_color background = {255, 255, 255};
    if (!png_image_finish_read(&png, &background, image->pixels, image->header->stride, nullptr)) {
        image_store::Release(image);
        return nullptr;
    }
    if (!bilevel)
        return image;
    ImageRecord* bits = image_store::Create(width, height, 1, dpi);
    if (bits) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* gray = image_store::Row(image, y);
            uint8_t* dst = image_store::Row(bits, y);
            for (int x = 0; x < width; ++x)
                if (gray[x] < 128)
                    dst[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        }
    }
    image_store::Release(image);
    return bits;
}

} // namespace codecs

// Loads ImageLib.dll the way the programs do and calls its slots.
#pragma once
#include <windows.h>

#include "family/image_record.h"
#include "framework/handles.h"

class ImageLibraryClient {
public:
    bool Load(const char* file = "ImageLib.dll") {
        m_module.reset(LoadLibraryA(file));
        if (!m_module)
            return false;
        using GetTableFn = void** (*)();
        auto getTable = reinterpret_cast<GetTableFn>(reinterpret_cast<void*>(GetProcAddress(m_module.get(), "IL_GetFunctionTable")));
        m_table = getTable ? getTable() : nullptr;
        return m_table != nullptr;
    }
    template <typename Fn> Fn Slot(int slot) const { return reinterpret_cast<Fn>(m_table[slot]); }
    void** Table() const { return m_table; }

    int VersionCheck(const uint16_t* v) const { return Slot<ImageVersionCheckFn>(image_slot::kVersionCheck)(v); }
    ImageRecord* Create(int w, int h, int bits, int dpi) const { return Slot<ImageCreateFn>(image_slot::kCreate)(w, h, bits, dpi); }
    ImageRecord* LoadImage(const char* path) const { return Slot<ImageLoadFn>(image_slot::kLoad)(path); }
    void Release(ImageRecord* image) const { Slot<ImageReleaseFn>(image_slot::kRelease)(image); }
    int Save(const char* path, int format, int append, int quality, ImageRecord* image) const {
        ImageSaveOptions options{append, quality};
        return Slot<ImageSaveFn>(image_slot::kSave)(path, format, &options, image, 0, 0);
    }

private:
    UniqueModule m_module;
    void** m_table = nullptr;
};

// A page that looks like a document: a frame, a dark band and text-like bars.
inline void DrawSamplePage(ImageRecord* image, int seed = 0) {
    const ImageHeader& h = *image->header;
    auto set = [&](int x, int y, uint8_t level) {
        uint8_t* row = image->pixels + static_cast<size_t>(y) * h.stride;
        if (h.bitsPerPixel == 1) {
            if (level < 128)
                row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
        } else if (h.bitsPerPixel == 8) {
            row[x] = level;
        } else {
            row[x * 3] = level;
            row[x * 3 + 1] = static_cast<uint8_t>(level / 2 + (seed * 40) % 128);
            row[x * 3 + 2] = static_cast<uint8_t>(255 - level / 3);
        }
    };
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x) {
            bool frame = x < 4 || y < 4 || x >= h.width - 4 || y >= h.height - 4;
            bool band = y > h.height / 10 && y < h.height / 10 + h.height / 20;
            bool text = (y / 12) % 3 == 1 && y > h.height / 5 && ((x / 9 + y / 36 + seed) % 7) != 0 &&
                        x > h.width / 10 && x < h.width * 9 / 10;
            if (frame || band || text)
                set(x, y, static_cast<uint8_t>(band ? 40 : 0));
        }
}

// A picture in the lower middle of a page (all of a page under 16 pixels a
// side): a gradient with noise on it, the kind of rows every PNG filter type
// wins on somewhere and deflate works hardest at.
inline void DrawPhoto(ImageRecord* image, int seed = 0) {
    const ImageHeader& h = *image->header;
    const bool small = h.width < 16 || h.height < 16;
    const int x0 = small ? 0 : h.width / 8, x1 = small ? h.width : h.width * 5 / 8;
    const int y0 = small ? 0 : h.height * 3 / 5, y1 = small ? h.height : h.height * 4 / 5;
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = image->pixels + static_cast<size_t>(y) * h.stride;
        for (int x = x0; x < x1; ++x) {
            uint32_t noise = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y + seed) * 0x85EBCA77u;
            noise = (noise ^ (noise >> 16)) * 0x85EBCA6Bu;
            noise = (noise ^ (noise >> 13)) * 0xC2B2AE35u;
            noise ^= noise >> 16;
            const int level = ((x - x0) / 2 + (y - y0)) % 224 + static_cast<int>(noise & 31);
            if (h.bitsPerPixel == 1) {
                const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
                const bool black = level < static_cast<int>(noise >> 24);
                row[x >> 3] = static_cast<uint8_t>(black ? row[x >> 3] | bit : row[x >> 3] & ~bit);
            } else if (h.bitsPerPixel == 8) {
                row[x] = static_cast<uint8_t>(level);
            } else {
                row[x * 3] = static_cast<uint8_t>(level);
                row[x * 3 + 1] = static_cast<uint8_t>(255 - level / 2 - (y & 15));
                row[x * 3 + 2] = static_cast<uint8_t>((level * 3 + x) & 0xFF);
            }
        }
    }
}

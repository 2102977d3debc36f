// 32 x 32 icons with 32-bit colour and alpha: a coloured disc or an arrow;
// the disabled icon of a template is the gray form of its icon.
#include "family/setup/icon_files.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "family/product_layout.h"

namespace {

constexpr int kSize = 32;
enum class Shape { kDisc, kRing, kLeft, kRight };

uint32_t Gray(uint32_t bgra) {
    uint32_t b = bgra & 0xFF, g = (bgra >> 8) & 0xFF, r = (bgra >> 16) & 0xFF;
    uint32_t level = (r * 30 + g * 59 + b * 11) / 100;
    level = 96 + level / 3; // pale
    return (bgra & 0xFF000000u) | level << 16 | level << 8 | level;
}

bool Inside(Shape shape, int x, int y) {
    const double cx = x - 15.5, cy = y - 15.5, r = std::sqrt(cx * cx + cy * cy);
    switch (shape) {
    case Shape::kDisc: return r <= 14.5;
    case Shape::kRing: return r <= 14.5 && (r >= 9.5 || std::fabs(cx - cy) < 2.5);
    case Shape::kLeft: return (x >= 14 && x <= 29 && y >= 11 && y <= 20) || (x < 14 && std::abs(y - 15.5) <= x - 1);
    case Shape::kRight: return (x >= 2 && x <= 17 && y >= 11 && y <= 20) || (x > 17 && std::abs(y - 15.5) <= 30 - x);
    }
    return false;
}

bool WriteIcon(const std::string& path, Shape shape, uint32_t colour, bool disabled) {
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint32_t c = Inside(shape, x, y) ? 0xFF000000u | colour : 0;
            if (c && (x + y) % 7 == 0 && shape == Shape::kDisc)
                c = 0xFFFFFFFFu; // a little texture, so the icons are told apart
            // Rows are stored bottom-up.
            pixels[(kSize - 1 - y) * kSize + x] = disabled && c ? Gray(c) : c;
        }
    const uint32_t maskBytes = kSize * 4; // 1 bit per pixel, rows of 4 bytes
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = kSize;
    info.biHeight = kSize * 2;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biSizeImage = kSize * kSize * 4 + maskBytes;
    const uint32_t imageBytes = sizeof info + info.biSizeImage;
    uint8_t directory[6 + 16] = {0, 0, 1, 0, 1, 0, kSize, kSize, 0, 0, 1, 0, 32, 0};
    std::memcpy(directory + 14, &imageBytes, 4);
    const uint32_t offset = sizeof directory;
    std::memcpy(directory + 18, &offset, 4);
    std::vector<uint8_t> mask(maskBytes, 0);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(directory, sizeof directory, 1, file) == 1 && std::fwrite(&info, sizeof info, 1, file) == 1 &&
              std::fwrite(pixels.data(), 4, pixels.size(), file) == pixels.size() &&
              std::fwrite(mask.data(), 1, mask.size(), file) == mask.size();
    return (std::fclose(file) == 0) && ok;
}

struct IconSpec {
    std::string name;
    Shape shape;
    uint32_t colour; // 0xRRGGBB
    bool disabled;
};

std::vector<IconSpec> Specs() {
    std::vector<IconSpec> specs = {
        {"Connect.ico", Shape::kDisc, 0x2EA043, false},
        {"Disconnect.ico", Shape::kRing, 0xC0392B, false},
        {"left.ico", Shape::kLeft, 0x1F6FEB, false},
        {"RIGHT.ico", Shape::kRight, 0x1F6FEB, false},
    };
    const uint32_t colours[] = {0x8250DF, 0x1F883D, 0xCF222E, 0x0969DA, 0xBF8700, 0x6E7781, 0x1B7C83, 0x953800, 0xBC4C00};
    int i = 0;
    for (const auto& t : product_layout::kTemplates) {
        specs.push_back({t.icon, Shape::kDisc, colours[i % 9], false});
        specs.push_back({t.disableIcon, Shape::kDisc, colours[i % 9], true});
        ++i;
    }
    return specs;
}

} // namespace

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const IconSpec& spec : Specs())
        names.push_back(spec.name);
    return names;
}

int WriteIcons(const std::string& folder) {
    int failures = 0;
    for (const IconSpec& spec : Specs())
        failures += !WriteIcon(folder + spec.name, spec.shape, spec.colour, spec.disabled);
    return failures;
}

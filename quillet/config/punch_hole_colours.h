// The colours of the punch-hole page: the gray level a colour shows as, and
// a gray level as a colour.
#pragma once
#include <windows.h>

#include <cstdint>

// (30 red + 59 green + 11 blue) / 100 of a 0x00BBGGRR colour.
inline int GrayLevelOf(COLORREF colour) {
    return (30 * GetRValue(colour) + 59 * GetGValue(colour) + 11 * GetBValue(colour)) / 100;
}

// The level the gray slider starts at: a gray colour divided by 0x010101
// (a colour that is not gray starts near its blue part), kept to 0-255.
inline int SliderLevelOf(int32_t colour) {
    const int level = static_cast<int>((static_cast<uint32_t>(colour) & 0xFFFFFF) / 0x010101);
    return level > 255 ? 255 : level;
}

inline int32_t GrayColour(int level) { return static_cast<int32_t>(level) * 0x010101; }

constexpr int32_t kBWWhite = 0xFFFFFF;
constexpr int32_t kBWBlack = 0;

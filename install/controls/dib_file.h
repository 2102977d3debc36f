// Where the parts of a Windows bitmap file held in memory lie, checked before
// anything reads or paints from it. Plain bytes, no platform calls.
#pragma once
#include <cstdint>

struct DibFileLayout {
    uint32_t infoSize = 0;     // bytes of the info header, which follows the 14-byte file header
    uint32_t colourOffset = 0; // the colour table: right after the info header, whatever its version
    uint32_t colourCount = 0;  // palette entries (images of at most 8 bits per pixel), else 0
    uint32_t bitsOffset = 0;   // the pixels
    uint64_t pixelBytes = 0;   // what a paint reads from there: every row, or the stated run-length size
};

// False unless the bytes are a bitmap file of exactly `length` bytes that the
// loader takes ("BM", a stated size equal to the length, one plane, a known
// depth and compression) and every part the headers name lies inside it.
bool CheckDibFile(const uint8_t* file, uint32_t length, DibFileLayout& layout);

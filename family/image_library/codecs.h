// The file formats of the Image Library. Writers return false when the codec
// or the disk failed; readers return a new image or null.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "family/image_record.h"

namespace codecs {

using Bytes = std::vector<uint8_t>;

bool WriteBmp(std::FILE* file, const ImageRecord* image);
// The size of the file WriteBmp writes for the image.
uint64_t BmpFileBytes(const ImageRecord* image);
ImageRecord* ReadBmp(const Bytes& data);

// Where the rows of an uncompressed bitmap lie in its file. ParseBmp checks
// the headers in head (the file's first bytes, palette included) against the
// file's size, so every row it describes lies inside the file.
struct BmpLayout {
    int width = 0, height = 0;
    int bits = 0;         // 1, 4, 8, 24 or 32 per pixel
    int resolution = 0;   // dots per inch
    size_t stride = 0;    // bytes per row in the file
    uint64_t offBits = 0; // where the rows begin
    bool bottomUp = true;
    uint32_t colours = 0; // palette entries (blue, green, red, unused)
    const uint8_t* palette = nullptr;

    // Offset of row y (0 at the top) in the file.
    uint64_t RowOffset(int y) const { return offBits + stride * static_cast<uint64_t>(bottomUp ? height - 1 - y : y); }
    bool GrayPalette() const;
    uint8_t PaletteGray(uint32_t index) const; // 0 past the palette
};
bool ParseBmp(const uint8_t* head, size_t headSize, uint64_t fileSize, BmpLayout& layout);

// quality 1 (smallest) to 100 (best); values outside are taken as the nearer end
bool WriteJpeg(std::FILE* file, const ImageRecord* image, int quality);
// The same JPEG stream into memory (replacing out's content).
bool EncodeJpeg(const ImageRecord* image, int quality, Bytes& out);
// Gray (8-bit) or blue-green-red (24-bit) rows from wherever they come:
// the stream EncodeJpeg makes of an image of them.
struct JpegRows {
    int width = 0, height = 0;
    int bits = 0; // 8 or 24
    int resolution = 0;
    // Row y, asked for once each from the top down; null ends the stream as failed.
    std::function<const uint8_t*(int y)> row;
};
bool EncodeJpegRows(const JpegRows& rows, int quality, Bytes& out);
ImageRecord* ReadJpeg(const Bytes& data);

bool WritePng(std::FILE* file, const ImageRecord* image);
ImageRecord* ReadPng(const Bytes& data);

// How a TIFF quality (0 to 100) compresses gray and colour pages: 0 none,
// 1 to 99 JPEG at that quality, 100 LZW. Black-and-white pages are CCITT G4.
enum class TiffCompression { kNone, kJpeg, kLzw };
TiffCompression TiffCompressionFor(int quality);

// Writes one page as a new file (append false) or as a new directory at the
// end of an existing TIFF file (append true).
bool WriteTiff(const char* path, const ImageRecord* image, int quality, bool append);
// The first page.
ImageRecord* ReadTiff(const char* path);

// Shared helpers.
int DpiFromPixelsPerMetre(uint32_t ppm);
uint32_t PixelsPerMetreFromDpi(int dpi);
constexpr int kDefaultResolution = 200; // when a file states none
// An 8-bit gray copy of a 1-bit row (1 is black).
void ExpandBitsToGray(const uint8_t* bits, int width, uint8_t* gray);
// A red-green-blue copy of a blue-green-red row (or the other way round).
void SwapRedBlue(const uint8_t* bgr, int width, uint8_t* rgb);

} // namespace codecs

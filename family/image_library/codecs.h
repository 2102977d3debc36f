// The file formats of the Image Library. Writers return false when the codec
// or the disk failed; readers return a new image or null.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "family/image_record.h"

namespace codecs {

using Bytes = std::vector<uint8_t>;

bool WriteBmp(std::FILE* file, const ImageRecord* image);
ImageRecord* ReadBmp(const Bytes& data);

// quality 1 (smallest) to 100 (best)
bool WriteJpeg(std::FILE* file, const ImageRecord* image, int quality);
// The same JPEG stream into memory (replacing out's content).
bool EncodeJpeg(const ImageRecord* image, int quality, Bytes& out);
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

} // namespace codecs

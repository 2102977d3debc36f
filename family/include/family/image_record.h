// The Image Library's page image, shared by the libraries of the scanner
// family (scan library, printer library, PDF library) and the programs.
// Callers outside the Image Library touch only words 0 and 1 of the record
// and the header values at byte offsets 4 and 12.
#pragma once
#include <cstdint>

#include "framework/layout.h"

struct ImageHeader {
    uint32_t size;          // bytes of this header
    int32_t width;          // pixels
    int32_t height;         // pixels
    int32_t resolution;     // dots per inch, both directions
    int32_t bitsPerPixel;   // 1 (black and white), 8 (gray) or 24 (colour, blue-green-red)
    int32_t stride;         // bytes per row; rows run top to bottom, padded to 4 bytes
};
PIN_SIZE(ImageHeader, 24);
PIN_OFFSET(ImageHeader, width, 4);
PIN_OFFSET(ImageHeader, resolution, 12);

// Word 1: flags. Page handlers clear kImageFlagTransient before saving.
constexpr uint32_t kImageFlagTransient = 8;
// Set by the virtual scanner on the pages its "Unsaveable Pages" value names:
// the Image Library's save refuses such an image (result kSaveRefused).
constexpr uint32_t kImageFlagUnsaveable = 0x10000;

struct ImageRecord {
    ImageHeader* header;    // word 0
    uint32_t flags;         // word 1
    uint8_t* pixels;        // header->stride * header->height bytes; 1-bit rows: 1 is black
    uint32_t signature;     // kImageSignature while the image is alive
};
PIN_OFFSET(ImageRecord, header, 0);
PIN_OFFSET(ImageRecord, flags, 4);

constexpr uint32_t kImageSignature = 0x474D4951; // "QIMG"

// Format numbers of the save operation.
enum ImageFormat : int32_t { kFormatBmp = 0, kFormatJpeg = 1, kFormatTiff = 2, kFormatPng = 3 };

// The save options record.
struct ImageSaveOptions {
    int32_t append;         // 1: add the page to a multi-page file, creating it when missing
    int32_t quality;        // JPEG or TIFF quality; -1 means 0 and 0 means 100
};
PIN_SIZE(ImageSaveOptions, 8);

// Slots of the table that "IL_GetFunctionTable" returns. Every operation is a
// plain function whose caller removes the arguments (cdecl).
namespace image_slot {
constexpr int kVersionCheck = 0;  // int (const uint16_t version[4]); 0: compatible (2, 3, 0, 0)
constexpr int kTerminate = 1;     // void ()
constexpr int kRelease = 7;       // void (ImageRecord*)
constexpr int kSave = 8;          // int (const char* path, int format, const ImageSaveOptions*, ImageRecord*, int, int); 0: written
constexpr int kCreate = 20;       // ImageRecord* (int width, int height, int bitsPerPixel, int resolution); null on failure
constexpr int kLoad = 21;         // ImageRecord* (const char* path); BMP, JPEG, PNG or TIFF (first page); null on failure
constexpr int kTableSize = 24;
} // namespace image_slot

// Results of the save operation (image_slot::kSave); anything but kSaveWritten is a failure
// and no file is left claimed as written.
namespace image_save {
constexpr int kSaveWritten = 0;
constexpr int kSaveBadArgument = 1;   // null or over-long path, unknown format, null options
constexpr int kSaveBadImage = 2;      // not an image of this library (unknown kind or damaged record)
constexpr int kSaveCannotCreate = 3;  // the folder does not exist, access denied, ...
constexpr int kSaveWriteFailed = 4;   // the codec or the disk failed while writing (full disk)
constexpr int kSaveNotAppendable = 5; // append to a file that is not a TIFF file
constexpr int kSaveRefused = 6;       // the image carries kImageFlagUnsaveable
} // namespace image_save

using ImageVersionCheckFn = int (*)(const uint16_t*);
using ImageTerminateFn = void (*)();
using ImageReleaseFn = void (*)(ImageRecord*);
using ImageSaveFn = int (*)(const char*, int, const ImageSaveOptions*, ImageRecord*, int, int);
using ImageCreateFn = ImageRecord* (*)(int, int, int, int);
using ImageLoadFn = ImageRecord* (*)(const char*);

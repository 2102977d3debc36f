// The records a job hands to the scan library: the scan settings record
// (288 bytes) and the end-of-scan record (284 bytes). They cross into the
// library, so every offset is fixed; all fields are little-endian 32-bit.
#pragma once
#include <cstdint>
#include <cstring>

#include "family/scan_sources.h"
#include "framework/layout.h"

// Colour modes of the record (the job file's "Mode" minus 1).
enum ScanColorMode : int32_t { kColorModeBw = 0, kColorModeGray = 1, kColorModeColor = 2 };

// Bits of the merge flags.
constexpr int32_t kMergeDuplex = 2;
constexpr int32_t kMergeHorizontal = 4;
constexpr int32_t kMergeManualAdjust = 8;

struct ScanSettingsRecord {
    int32_t reserved0[5];          // 0
    int32_t paperSource;           // 20, ScanSource
    int32_t side;                  // 24
    int32_t colorMode;             // 28, ScanColorMode
    int32_t rotateFront;           // 32
    int32_t rotateRear;            // 36
    int32_t rotation;              // 40, "Rotate Front" again
    int32_t brightness;            // 44
    int32_t contrast;              // 48
    int32_t gamma;                 // 52
    int32_t threshold;             // 56
    int32_t resolution;            // 60, dots per inch
    int32_t colorDropOut;          // 64
    int32_t defaultPaperTaken;          // 68, 1 when the rectangle is that of paper 8, the default paper
    int32_t autoDeskew;            // 72
    int32_t autoDensity;           // 76
    int32_t autoCrop;              // 80
    int32_t autoThreshold;         // 84
    int32_t colorMatch;            // 88
    int32_t multiplePage;          // 92
    int32_t removeBlankPage;       // 96
    int32_t reserved100;           // 100
    int32_t paperRect[4];          // 104, left, top, right, bottom in thousandths of an inch
    int32_t reserved120;           // 120
    int32_t mergeFlags;            // 124
    int32_t customPaper;           // 128
    int32_t defaultPaperIndex;     // 132
    int32_t customPaperId;         // 136
    int32_t descreen;              // 140
    int32_t reserved144[2];        // 144
    int32_t colorMode2;            // 152
    int32_t blankThreshold[3];     // 156, colour, gray, black and white
    int32_t reserved168;           // 168
    int32_t autoRotate;            // 172
    int32_t sheetOrBook;           // 176
    int32_t reserved180;           // 180
    int32_t bookMode;              // 184
    int32_t edgeFill;              // 188
    int32_t reserved192;           // 192
    int32_t autoSourceSide;        // 196
    int32_t multiFeed;             // 200
    int32_t reserved204[21];       // 204
};
PIN_SIZE(ScanSettingsRecord, 288);
PIN_OFFSET(ScanSettingsRecord, paperSource, 20);
PIN_OFFSET(ScanSettingsRecord, side, 24);
PIN_OFFSET(ScanSettingsRecord, colorMode, 28);
PIN_OFFSET(ScanSettingsRecord, rotateFront, 32);
PIN_OFFSET(ScanSettingsRecord, rotateRear, 36);
PIN_OFFSET(ScanSettingsRecord, rotation, 40);
PIN_OFFSET(ScanSettingsRecord, brightness, 44);
PIN_OFFSET(ScanSettingsRecord, contrast, 48);
PIN_OFFSET(ScanSettingsRecord, gamma, 52);
PIN_OFFSET(ScanSettingsRecord, threshold, 56);
PIN_OFFSET(ScanSettingsRecord, resolution, 60);
PIN_OFFSET(ScanSettingsRecord, colorDropOut, 64);
PIN_OFFSET(ScanSettingsRecord, defaultPaperTaken, 68);
PIN_OFFSET(ScanSettingsRecord, autoDeskew, 72);
PIN_OFFSET(ScanSettingsRecord, autoDensity, 76);
PIN_OFFSET(ScanSettingsRecord, autoCrop, 80);
PIN_OFFSET(ScanSettingsRecord, autoThreshold, 84);
PIN_OFFSET(ScanSettingsRecord, colorMatch, 88);
PIN_OFFSET(ScanSettingsRecord, multiplePage, 92);
PIN_OFFSET(ScanSettingsRecord, removeBlankPage, 96);
PIN_OFFSET(ScanSettingsRecord, paperRect, 104);
PIN_OFFSET(ScanSettingsRecord, mergeFlags, 124);
PIN_OFFSET(ScanSettingsRecord, customPaper, 128);
PIN_OFFSET(ScanSettingsRecord, defaultPaperIndex, 132);
PIN_OFFSET(ScanSettingsRecord, customPaperId, 136);
PIN_OFFSET(ScanSettingsRecord, descreen, 140);
PIN_OFFSET(ScanSettingsRecord, colorMode2, 152);
PIN_OFFSET(ScanSettingsRecord, blankThreshold, 156);
PIN_OFFSET(ScanSettingsRecord, autoRotate, 172);
PIN_OFFSET(ScanSettingsRecord, sheetOrBook, 176);
PIN_OFFSET(ScanSettingsRecord, bookMode, 184);
PIN_OFFSET(ScanSettingsRecord, edgeFill, 188);
PIN_OFFSET(ScanSettingsRecord, autoSourceSide, 196);
PIN_OFFSET(ScanSettingsRecord, multiFeed, 200);
PIN_OFFSET(ScanSettingsRecord, reserved204, 204);

// Bytes 8 to 283 repeat bytes 12 to 287 of the scan settings record as they
// were when the run started.
struct EndOfScanRecord {
    int32_t reserved0[2];          // 0, always 0
    uint8_t settings[276];         // 8
};
PIN_SIZE(EndOfScanRecord, 284);
PIN_OFFSET(EndOfScanRecord, settings, 8);

constexpr int kEndOfScanSettingsFrom = 12;

inline EndOfScanRecord MakeEndOfScanRecord(const ScanSettingsRecord& settings) {
    EndOfScanRecord record = {};
    memcpy(record.settings, reinterpret_cast<const uint8_t*>(&settings) + kEndOfScanSettingsFrom,
           sizeof(record.settings));
    return record;
}
static_assert(sizeof(EndOfScanRecord) - 8 == sizeof(ScanSettingsRecord) - kEndOfScanSettingsFrom,
              "the end-of-scan record ends where the scan settings do");

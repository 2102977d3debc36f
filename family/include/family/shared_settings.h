// The button manager's process-wide settings record. Its address goes to the
// scan library and to every utility plug-in, which keep it and read their
// settings from it, so its 32-bit layout is fixed field by field.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/layout.h"
#include "framework/ptr_array.h"
#include "framework/string.h"

#pragma pack(push, 1)
// Edge-fill parameters, packed without alignment (78 bytes).
struct EdgeFillParams {
    uint16_t flags;
    double min;
    double max;
    double inc;
    int32_t enable;
    int32_t color;
    int32_t gray;
    int32_t bw;
    int32_t allSame;
    double top;
    double left;
    double right;
    double bottom;
};
#pragma pack(pop)
PIN_SIZE(EdgeFillParams, 78);

// Multi-image output settings: 18 32-bit values.
struct MultiImageRecord {
    int32_t mode;
    int32_t scanColorMode;
    int32_t sides;
    int32_t scanResolution;
    int32_t lowestCustomResolution;
    int32_t highestCustomResolution;
    int32_t resolution[6]; // Front Color, Front Gray, Front BW, Rear Color, Rear Gray, Rear BW
    int32_t enabled[6];    // the same order
};
PIN_SIZE(MultiImageRecord, 72);

struct PunchHoleRecord {
    int32_t custom;
    int32_t color;
    int32_t gray;
    int32_t bw;
};
PIN_SIZE(PunchHoleRecord, 16);

// Continue-scan wait seconds, by source.
enum ContinueScanSource { kWaitReflection, kWaitPositive, kWaitNegative, kWaitAdf, kWaitSheetfed, kWaitSourceCount };

// One entry of the paper-size list (the first pointer array), filled by the
// scan library: the paper rectangle's four 32-bit values sit at bytes 20 to 35.
struct PaperRecord {
    int32_t number;    // 1-based position in the list
    char name[16];
    int32_t rect[4];   // left, top, right, bottom in thousandths of an inch
};
PIN_OFFSET(PaperRecord, rect, 20);
PIN_SIZE(PaperRecord, 36);

struct SharedSettings {
    HKEY productKey;                          // 0
    HKEY managerKey;                          // 4
    CString productName;                      // 8
    CString quilletName;                      // 12
    CString programFolder;                    // 16, with a final backslash
    CString productKeyPath;                   // 20, with a final backslash
    CString managerKeyPath;                   // 24
    CString browseDialogCaption;              // 28
    void** scanTable;                         // 32
    void** commonTable;                       // 36
    void** imageTable;                        // 40
    HANDLE connection;                        // 44, null while not connected
    int32_t firstRun;                         // 48
    int32_t unused52;                         // 52
    int32_t pageNumFontEnlarge;               // 56
    HGDIOBJ gdiObject;                        // 60
    int32_t continueScanFontEnlarge;          // 64
    int32_t unused68;                         // 68
    CPtrArray arrays[6];                      // 72; arrays[0] is the paper-size list
    uint8_t unused192[20];                    // 192
    int32_t continueScanWait[kWaitSourceCount]; // 212
    HICON appIcon;                            // 232
    int32_t customPaperSizeUnit;              // 236
    int32_t customPaperSizeIsCenter;          // 240
    int32_t maxCustomPaperSize;               // 244
    int32_t showRearSideSource;               // 248
    int32_t ejectDirection;                   // 252, 0 forward, 1 backward
    void** edgeFillTable;                     // 256
    EdgeFillParams edgeFill;                  // 260
    uint8_t unused338[54];                    // 338
    FARPROC encryptPdf;                       // 392
    MultiImageRecord multiImage;              // 396
    PunchHoleRecord punchHole;                // 468
    void** tovMsgTable;                       // 484
    int32_t displayBlankPageMessage;          // 488

    CPtrArray& PaperSizes() { return arrays[0]; }
};

PIN_OFFSET(SharedSettings, productName, 8);
PIN_OFFSET(SharedSettings, browseDialogCaption, 28);
PIN_OFFSET(SharedSettings, scanTable, 32);
PIN_OFFSET(SharedSettings, connection, 44);
PIN_OFFSET(SharedSettings, gdiObject, 60);
PIN_OFFSET(SharedSettings, arrays, 72);
PIN_OFFSET(SharedSettings, unused192, 192);
PIN_OFFSET(SharedSettings, continueScanWait, 212);
PIN_OFFSET(SharedSettings, appIcon, 232);
PIN_OFFSET(SharedSettings, ejectDirection, 252);
PIN_OFFSET(SharedSettings, edgeFillTable, 256);
PIN_OFFSET(SharedSettings, edgeFill, 260);
PIN_OFFSET(SharedSettings, unused338, 338);
PIN_OFFSET(SharedSettings, encryptPdf, 392);
PIN_OFFSET(SharedSettings, multiImage, 396);
PIN_OFFSET(SharedSettings, punchHole, 468);
PIN_OFFSET(SharedSettings, tovMsgTable, 484);
PIN_OFFSET(SharedSettings, displayBlankPageMessage, 488);
PIN_SIZE(SharedSettings, 492);

// The scan library "Scan.dll": its entry point "ScanDlgEntry" (no arguments)
// returns a table of function addresses; callers use the slots below. Every
// operation and callback is a plain function whose caller removes the
// arguments (cdecl).
#pragma once
#include <windows.h>

#include <cstdint>

#include "family/image_record.h"
#include "family/scan_records.h"
#include "family/shared_settings.h"

namespace scan_slot {
constexpr int kInitialise = 0;       // ScanInitialiseFn; non-zero: ready
constexpr int kConnection = 1;       // ScanConnectionFn; a non-zero handle while a scanner is connected
constexpr int kScan = 6;             // ScanFn; non-zero when pages were scanned
constexpr int kEndOfScan = 15;       // EndOfScanFn
constexpr int kStartupCheck = 16;    // ScanCheckFn; non-zero: ready
constexpr int kSettingsApplied = 17; // ScanCheckFn
constexpr int kTableSize = 18;
} // namespace scan_slot

// Event types of the event callback.
enum ScanEventType : int32_t {
    kScanEventConnection = 1, // value 1 connected, 0 not
    kScanEventButton = 2,     // value: the button's 1-based position
};

using ScanEventCallback = int (*)(int type, int value, void* context);
// The page callback owns the image from the call on; answering 1 asks for the next page.
using ScanPageCallback = int (*)(ImageRecord* image, void* context);

using ScanDlgEntryFn = void** (*)();
using ScanInitialiseFn = int (*)(const char* managerKeyPath, const char* programFolder, ScanEventCallback callback,
                                 SharedSettings* settings, void* context);
using ScanConnectionFn = HANDLE (*)();
using ScanFn = int (*)(ScanSettingsRecord* settings, ScanPageCallback onPage, void* context);
using EndOfScanFn = void (*)(EndOfScanRecord* record);
using ScanCheckFn = int (*)();

// Paper number of A4 in the paper-size list the library fills.
constexpr int kPaperNumberA4 = 8;

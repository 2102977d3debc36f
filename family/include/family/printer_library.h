// The printer library "PrnDriver.dll" in the program folder: its entry point
// "Printer_Interface" (no arguments) returns a table of function addresses.
// Every operation is a plain function whose caller removes the arguments (cdecl).
#pragma once
#include <cstdint>

#include "family/image_record.h"
#include "framework/layout.h"

namespace printer_slot {
constexpr int kOpenPrinter = 2;   // PrinterOpenFn
constexpr int kStartDocument = 5; // PrinterDocumentFn; non-zero: started
constexpr int kPrintPage = 6;     // PrinterDocumentFn; non-zero: printed
constexpr int kEndDocument = 7;   // PrinterEndFn
constexpr int kTableSize = 8;
} // namespace printer_slot

// Three pointers to texts that lie one after another in one buffer.
struct PrinterNames {
    const char* printer;
    const char* driver;
    const char* port;
};

// Filled by the open call; zero before it.
struct PrinterRecord {
    uint8_t bytes[40];
};
PIN_SIZE(PrinterRecord, 40);

// Print flags.
constexpr int32_t kPrintFlagsBase = 0x12000;
constexpr int32_t kPrintCenter = 0x100;
constexpr int32_t kPrintFit = 2;
constexpr int32_t kPrintScale = 0x10;

struct PrintContext {
    const char* caption;        // 0: the program's caption
    int32_t zero4;              // 4
    int32_t zero8;              // 8
    int32_t imageWidth;         // 12: header value at byte 4 of the current image
    int32_t imageResolution;    // 16: header value at byte 12 of the current image
    int32_t reserved20[4];      // 20
    int32_t copies;             // 36
    int32_t scale;              // 40: percent
    int32_t flags;              // 44
    ImageRecord* image;         // 48: the current image
    void** imageTable;          // 52: the Image Library's table
    PrinterNames* names;        // 56
    PrinterRecord* printer;     // 60
};
PIN_OFFSET(PrintContext, imageWidth, 12);
PIN_OFFSET(PrintContext, imageResolution, 16);
PIN_OFFSET(PrintContext, copies, 36);
PIN_OFFSET(PrintContext, scale, 40);
PIN_OFFSET(PrintContext, flags, 44);
PIN_OFFSET(PrintContext, image, 48);
PIN_OFFSET(PrintContext, imageTable, 52);
PIN_OFFSET(PrintContext, names, 56);
PIN_OFFSET(PrintContext, printer, 60);
PIN_SIZE(PrintContext, 64);

using PrinterInterfaceFn = void** (*)();
using PrinterOpenFn = void (*)(PrinterNames* names, PrinterRecord* record);
using PrinterDocumentFn = int (*)(PrintContext* context);
using PrinterEndFn = void (*)(PrintContext* context, int reserved);

// The PDF library ("Our PDF" of the "File Format" key): its entry point
// "GetPDFFunctionTable" (no arguments) returns a table of function addresses.
// Every operation and the progress callback are plain functions whose caller
// removes the arguments (cdecl).
#pragma once
#include <cstdint>

#include "framework/layout.h"

namespace pdf_slot {
constexpr int kVersionCheck = 0; // PdfVersionCheckFn; non-zero: compatible with 1, 0, 0, 0
constexpr int kClose = 1;        // PdfCloseFn
constexpr int kMakePdf = 6;      // PdfMakeFn
constexpr int kTableSize = 8;
} // namespace pdf_slot

// One page of the page list: 528 bytes, zero-filled.
struct PdfPageRecord {
    int32_t kind;          // 0: always kPdfPageKind
    char pageNumber[260];  // 4: the 1-based page number as decimal text
    char path[264];        // 264: full path of the page's image file
};
PIN_SIZE(PdfPageRecord, 528);
PIN_OFFSET(PdfPageRecord, pageNumber, 4);
PIN_OFFSET(PdfPageRecord, path, 264);

constexpr int32_t kPdfPageKind = 2;

// Called while a PDF is made: (total pages, pages finished, 1-based page being
// converted, the caller's state word); answering 1 continues.
using PdfProgressFn = int (*)(int first, int second, int page, int32_t* state);

using GetPdfFunctionTableFn = void** (*)();
using PdfVersionCheckFn = int (*)(const uint16_t* version);
using PdfCloseFn = void (*)();
// (number of pages, page list, output path, JPEG quality 1-100, flag word set to
// non-zero once the file is complete, progress callback or null, state word):
// non-zero when the PDF was written.
using PdfMakeFn = int (*)(int pageCount, const PdfPageRecord* pages, const char* outputPath, int quality,
                          int32_t* written, PdfProgressFn progress, int32_t* state);

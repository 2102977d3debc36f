// The PDF engine of the user's OCR application: when it is installed it
// takes over making PDFs from the pages, through the application bridge.
#pragma once
#include "framework/string_array.h"

// Non-zero when the application saved the pages as one PDF.
int MakePdfWithOcrApplication(const CStringArray& pageFiles, const char* outputPath);

// Where the script-driven OCR bridge takes over PDF making when the user's
// OCR application is installed.
#pragma once
#include "framework/string_array.h"

// Non-zero when the application saved the pages as one PDF.
int HandPagesToReadiris(const CStringArray& pageFiles, const char* outputPath);

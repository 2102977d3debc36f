// Names of the files that a job writes for an application to read.
#pragma once
#include <windows.h>

#include "framework/string.h"

struct InputFormat {
    const char* extension;
    int imageFormat; // the Image Library's format number
};
// 1 or 4: TIFF; 2: JPEG; 3: PNG; any other: BMP.
InputFormat InputFormatOf(int inputKind);

// "<folder>YYYYMMDDhhmmss-NN.<extension>" in `folder` (with its final backslash).
CString InputFileName(const char* folder, const SYSTEMTIME& now, int counter, int inputKind);

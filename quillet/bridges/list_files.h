// The plain-text list files that card and OCR programs read: created anew,
// one path per line.
#pragma once
#include <windows.h>

#include "framework/string.h"
#include "framework/string_array.h"

// The temporary folder with its final backslash (empty when it cannot be had).
CString TempFolder();
// A file created anew (read and write, not shared) holding `text`; false
// when it cannot be created or written whole.
bool WriteNewFile(const char* path, const CString& text);
// Every path followed by CR LF.
CString PathLines(const CStringArray& paths);
// "YYYYMMDDhhmmss" of the local time, as the card programs' list names take it.
CString LocalTimeStamp();

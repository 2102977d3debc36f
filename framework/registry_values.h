// Values of an already open key, read the way the programs keep them: texts
// that fit the 260-character buffers (259 characters and the terminator) and
// DWORD numbers. Used where a key comes from elsewhere (a library hands one
// over) and a CRegExt would take ownership it does not have.
#pragma once
#include <windows.h>

#include "framework/string.h"

constexpr int kMaxRegText = 259;

// False (and `text` untouched) when the value is missing, not a text or longer
// than 259 characters.
bool ReadRegText(HKEY key, const char* name, CString& text);
// False (and `value` untouched) when the value is missing or not a DWORD.
bool ReadRegNumber(HKEY key, const char* name, DWORD& value);
// A value of up to four bytes of any type, read as a little-endian number
// (missing bytes are 0); false (and `value` untouched) when the value is
// missing or longer.
bool ReadRegSmallNumber(HKEY key, const char* name, DWORD& value);

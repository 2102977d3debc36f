// How one registry value reads in a job file: the text after "name=".
#pragma once
#include <windows.h>

#include <string>

namespace job_file {

// Bytes per line of a "hex(n):" value; longer values go on with ",\" and a
// line break.
constexpr size_t kHexBytesPerLine = 21;

enum class ValueTextResult {
    kText,        // `text` is the value's text
    kLeftOut,     // values of this type are left out of a job file
    kUnprotected, // a secret the platform would not protect: no text for it
};

// The text of a value of this type. Text values are taken up to their first
// zero; REG_BINARY holds a scrambled text that comes out protected, never
// clear.
ValueTextResult ValueText(DWORD type, const BYTE* data, DWORD size, std::string& text);

} // namespace job_file

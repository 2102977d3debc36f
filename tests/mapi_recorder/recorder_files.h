// The two files beside the recording Mapi32.dll: Mapi32.ini says what each
// function answers, Mapi32.log receives one line per call.
#pragma once
#include <string>

namespace recorder {

// [Answers] <function name>=<number> (decimal, or hexadecimal with 0x); 0 when missing.
unsigned long Answer(const char* function);

// Appends one line: "call=<function>" and the given fields, tab-separated.
void Log(const char* function, const std::string& fields);

// A text as a log field: "(null)" for no text; "%", tabs and line ends
// percent-encoded ("%25", "%09", "%0A", "%0D") so that a call stays one line.
std::string Text(const char* text);

} // namespace recorder

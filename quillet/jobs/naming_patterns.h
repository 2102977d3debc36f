// The patterns of generated file names, apart from the job that uses them.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/string.h"
#include "quillet/jobs/job_records.h"

// What a format code gives a file: its extension, the Image Library format
// (-1: unchanged) and which quality goes with it.
enum class FormatQuality { kUnchanged, kJpeg, kTiff };
struct FormatCodeInfo {
    const char* extension;
    int imageFormat;
    FormatQuality quality;
};
FormatCodeInfo DescribeFormatCode(int code);

// Date and time in the fixed pattern, without suffix and extension, for
// example "2015.06.05.PM02.05.09".
CString FixedPatternName(const SYSTEMTIME& now, const NamingRules& rules, const char* amText, const char* pmText);
// Date and time as the user's locale writes it, with "/", ":" and "\"
// separators made "-".
CString LocaleDateTimeName(const SYSTEMTIME& now);
// The locale's text made a plain name: a separator holding "/", ":" or "\"
// becomes "-" as a whole, and any such character left becomes "-" too.
CString PlainLocaleName(CString text, const char* dateSeparator, const char* timeSeparator);
// "-NN": counts names made within the reference second, else starts at 01.
CString SameSecondSuffix(const SYSTEMTIME& now, const SYSTEMTIME& reference, int& counter);

// 10 to the power pad (1 for a pad below 1); serial numbers stay below it.
int64_t SerialLimit(int pad);
CString SerialName(const CString& prefix, int serial, int pad, const char* extension);
CString OverwriteSafeName(const CString& prefix, int serial, int pad, const SYSTEMTIME& now, const char* extension);
// "YYYYMMDDhhmmss" with the milliseconds as two or three digits, and the extension.
CString TimeStampName(const SYSTEMTIME& now, const char* extension);

// True when the prefix holds a character that a file name cannot carry.
bool HasIllegalPrefixCharacter(const char* prefix);
// True when a prefix would make its names climb out of the target folder or
// onto another drive ("..\x", "C:x", "a/b").
bool PrefixLeavesFolder(const char* prefix);

// Makes sure the folder exists, creating what is missing below its first
// part; 0 when the first part (drive or first folder) does not exist.
int EnsureFolder(const char* path);

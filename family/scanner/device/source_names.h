#pragma once
#include "family/scan_sources.h"

// The names the button manager and the monitor use for the paper sources.
inline const char* SourceName(int source) {
    static const char* const kNames[kSourceCount] = {"Reflection", "Positive", "Negative", "ADF", "Sheetfed"};
    return source >= 0 && source < kSourceCount ? kNames[source] : "Unknown";
}

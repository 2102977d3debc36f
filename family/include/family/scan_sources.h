// Paper source numbers, shared by the scan settings record, the advanced scan
// library's calls and its event values.
#pragma once
#include <cstdint>

enum ScanSource : int32_t {
    kSourceReflection = 0,
    kSourcePositive = 1,
    kSourceNegative = 2,
    kSourceAdf = 3,      // automatic document feeder
    kSourceSheetfed = 4,
    kSourceCount = 5,
    kSourceAuto = 5,     // scan settings only: the device chooses
};

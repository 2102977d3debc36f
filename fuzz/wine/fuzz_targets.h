// The readers that need Windows, each as one target of the fuzzing driver:
// a function that hands one input to the reader the way the program would.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FuzzInput {
    std::string path;           // the input's file, as a Windows path
    std::vector<uint8_t> bytes; // its content
    // The content up to its first zero: what a text reader sees.
    std::string Text() const;
};

using FuzzTarget = void (*)(const FuzzInput& input);

// Ends the driver with a report when a reader gave back something inconsistent.
[[noreturn]] void FuzzFailure(const FuzzInput& input, const char* what);
inline void FuzzRequire(bool condition, const FuzzInput& input, const char* what) {
    if (!condition)
        FuzzFailure(input, what);
}

void FuzzHDib(const FuzzInput& input);
void FuzzIniTable(const FuzzInput& input);
void FuzzInstallCommandLine(const FuzzInput& input);
void FuzzProtectedText(const FuzzInput& input);
void FuzzJobValues(const FuzzInput& input);
void FuzzExportValues(const FuzzInput& input);
void FuzzTallyvaneCounters(const FuzzInput& input);

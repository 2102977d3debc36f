// Operating-system identification: the OS code.
#pragma once
#include <windows.h>

// What the classification reads from the extended (or basic) version record.
struct OsVersionRecord {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD platformId = 0;
    BYTE productType = 0; // 0 when only the basic record was available
    WORD suiteMask = 0;
};

constexpr WORD kArchitectureX86 = 0;   // PROCESSOR_ARCHITECTURE_INTEL
constexpr WORD kArchitectureX64 = 9;   // PROCESSOR_ARCHITECTURE_AMD64
constexpr BYTE kWorkstationProduct = 1; // VER_NT_WORKSTATION

// The table as a pure function.
int ClassifyOsCode(const OsVersionRecord& version, int serverR2Metric, WORD nativeArchitecture);

// The real query: version record (extended, else basic), SM_SERVERR2 and the
// native architecture ("GetNativeSystemInfo" looked up at run time). 0 when
// the version query fails.
int GetOsCode();

// A code of 20000 or more selects the 64-bit driver installer.
inline bool Is64BitOsCode(int code) { return code >= 20000; }
// Greater than 10011 and less than 20000, or greater than 20005.
inline bool IsWindows7OsCode(int code) { return (code > 10011 && code < 20000) || code > 20005; }

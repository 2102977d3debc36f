// The Common Library: its entry point "CommonService" (no arguments) returns
// a table of function addresses; callers use the slots below (cdecl).
#pragma once
#include <windows.h>

#include <cstdint>

namespace common_slot {
constexpr int kVersionCheck = 2; // CommonVersionCheckFn; 0: compatible
constexpr int kTerminate = 3;    // CommonTerminateFn
constexpr int kProductKey = 21;  // CommonProductKeyFn
constexpr int kCopyKey = 22;     // CommonCopyKeyFn
constexpr int kTableSize = 23;
} // namespace common_slot

// The versions the callers ask for.
constexpr uint16_t kCommonLibraryVersion[4] = {0, 9, 1, 0};

using CommonServiceFn = void** (*)();
using CommonVersionCheckFn = int (*)(const uint16_t* version);
using CommonTerminateFn = void (*)();
// (0, program folder ending in "\", buffer of 261 characters): an open key of
// the product's settings (the caller closes it) and its path in the buffer, or null.
using CommonProductKeyFn = HKEY (*)(int reserved, const char* programFolder, char* keyPath);
// (source root, source path, destination root, destination path): non-zero when
// the whole tree now exists at the destination.
using CommonCopyKeyFn = int (*)(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot,
                                const char* destinationPath);

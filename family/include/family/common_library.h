// The Common Library (Part 1.3): export "CommonService" (no arguments)
// returns the address of its operation table. Every operation is a plain
// function whose caller removes the arguments (cdecl).
#pragma once
#include <windows.h>

#include <cstdint>

namespace common_slot {
constexpr int kVersionCheck = 2;      // CommonVersionCheckFn; 0: compatible with 0, 9, 1, 0
constexpr int kTerminate = 3;         // CommonTerminateFn
constexpr int kProductKeyForFolder = 21; // CommonProductKeyFn
constexpr int kCopyKey = 22;          // CommonCopyKeyFn
constexpr int kTableSize = 24;
} // namespace common_slot

// Capacity of the path buffer of the product-key operation, terminator included.
constexpr int kProductKeyPathCapacity = 260;

using CommonServiceFn = void** (*)();
using CommonVersionCheckFn = int (*)(const uint16_t version[4]);
using CommonTerminateFn = void (*)();
// (0, program folder ending in "\", buffer of at least 260 characters): an open
// HKLM key of the product's settings (read access) and its path in the buffer,
// or null when the folder holds no installed product.
using CommonProductKeyFn = HKEY (*)(int reserved, const char* programFolder, char* path);
// (source root, source path, destination root, destination path): non-zero when
// the source key with all its values and sub-keys exists at the destination.
using CommonCopyKeyFn = int (*)(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot,
                                const char* destinationPath);

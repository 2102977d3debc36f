// Recursive copy of a registry key: every value of every type, sub-keys at any depth.
#pragma once
#include <windows.h>

namespace common_library {
// Deepest key level copied; deeper trees fail instead of exhausting the stack.
constexpr int kMaxDepth = 512;
bool CopyKey(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot, const char* destinationPath);
} // namespace common_library

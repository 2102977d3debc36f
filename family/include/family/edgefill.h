// The EdgeFill library: "EdgeFill_GetFunctionTable" returns the table (cdecl).
#pragma once

namespace edgefill_slot {
constexpr int kVersionCheck = 0; // EdgeFillVersionCheckFn; non-zero: compatible
constexpr int kTerminate = 1;    // EdgeFillTerminateFn
constexpr int kShowSettings = 2; // settings view inside a page
constexpr int kReadSettings = 3; // read back into the packed parameters
constexpr int kCloseSettings = 4; // close the view
constexpr int kTableSize = 5;
} // namespace edgefill_slot

using EdgeFillGetFunctionTableFn = void** (*)();
using EdgeFillVersionCheckFn = int (*)();
using EdgeFillTerminateFn = void (*)();

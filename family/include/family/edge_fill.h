// The EdgeFill library "EdgeFill.dll": export "EdgeFill_GetFunctionTable" (no
// arguments) returns its table. Every operation is a plain function whose
// caller removes the arguments (cdecl). The parameters are the packed
// EdgeFillParams of SharedSettings (family/shared_settings.h).
#pragma once
#include <windows.h>

#include "family/shared_settings.h"

namespace edgefill_slot {
constexpr int kVersionCheck = 0; // EdgeFillVersionFn; non-zero: compatible
constexpr int kTerminate = 1;    // EdgeFillTerminateFn
constexpr int kCreateView = 2;   // EdgeFillCreateViewFn
constexpr int kReadBack = 3;     // EdgeFillViewFn: the view's values into the parameters
constexpr int kCloseView = 4;    // EdgeFillViewFn: destroys the view
constexpr int kTableSize = 8;
} // namespace edgefill_slot

// Control identifiers inside the view.
namespace edgefill_control {
constexpr int kEnable = 2001;
constexpr int kAllSame = 2002;
constexpr int kTop = 2003, kLeft = 2004, kRight = 2005, kBottom = 2006; // margins, inches as text
constexpr int kColor = 2007, kGray = 2008, kBW = 2009;                   // fill: 0 white, 1 black
} // namespace edgefill_control

using EdgeFillGetTableFn = void** (*)();
using EdgeFillVersionFn = int (*)();
using EdgeFillTerminateFn = void (*)();
// (page window, page rectangle in its client coordinates, parameters): the view, a
// child of the page, or null.
using EdgeFillCreateViewFn = HWND (*)(HWND page, const RECT* area, EdgeFillParams* params);
// (view, parameters): non-zero when done.
using EdgeFillViewFn = int (*)(HWND view, EdgeFillParams* params);

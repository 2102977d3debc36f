// The EdgeFill library: "EdgeFill_GetFunctionTable" returns the table (cdecl).
#pragma once
#include <windows.h>

#include "family/shared_settings.h"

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

// Additions of the EdgeFill stand-in (family/edgefill). The parameters are the
// packed EdgeFillParams of SharedSettings.
// (page window, page rectangle in its client coordinates, parameters): the view,
// a child of the page, or null.
using EdgeFillShowSettingsFn = HWND (*)(HWND page, const RECT* area, EdgeFillParams* params);
// (view, parameters): non-zero when done; kReadSettings reads the view back, kCloseSettings destroys it.
using EdgeFillViewFn = int (*)(HWND view, EdgeFillParams* params);

// Control identifiers inside the view.
namespace edgefill_control {
constexpr int kEnable = 2001;
constexpr int kAllSame = 2002;
constexpr int kTop = 2003, kLeft = 2004, kRight = 2005, kBottom = 2006; // margins, inches as text
constexpr int kColor = 2007, kGray = 2008, kBW = 2009;                   // fill: 0 white, 1 black
} // namespace edgefill_control

// Opening a topic of an HTML Help file. The viewer is loaded when it is
// needed, so that a program still starts where it is missing.
#pragma once
#include <windows.h>

// The help viewer's command that shows the topic mapped to a context number.
constexpr UINT kHelpShowContext = 15;

// Shows the topic of `context` in `file`, owned by `owner`; false when the
// viewer cannot be loaded or does not open a window.
bool ShowHelpContext(HWND owner, const char* file, DWORD context);

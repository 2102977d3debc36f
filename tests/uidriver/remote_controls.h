// Reading common controls of other processes: their item texts come back
// through buffers placed in the control's own process.
#pragma once
#include <windows.h>

#include <string>

// The item texts of a tab control, one a line.
std::string TabTexts(HWND control);
// The item texts of a list view, one a line.
std::string ListViewTexts(HWND control);
// The tooltips of the notification area's icons, one a line, in the order of
// the shell's tooltip windows; an icon without a tooltip gives an empty line.
std::string TrayTooltips();

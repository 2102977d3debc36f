// Reading common controls of other processes: their item texts come back
// through buffers placed in the control's own process.
#pragma once
#include <windows.h>

#include <string>

// The item texts of a tab control, one a line.
std::string TabTexts(HWND control);
// The item texts of a list view, one a line.
std::string ListViewTexts(HWND control);
// Selects item INDEX of a list view (and gives it the focus), as a click does:
// the list notifies its parent.
void ListViewSelect(HWND control, int index);
// The 0-based index of a list view's selected item, -1 for none.
int ListViewSelected(HWND control);
// Edits the label of item INDEX as a user does: starts the edit, types TEXT
// and presses Enter (posted, through the program's message loop). "refused"
// when the program did not let the edit start, else "edited" once it ended.
std::string ListViewEditLabel(HWND control, int index, const std::string& text, DWORD timeoutMs);
// The tooltips of the notification area's icons, one a line, in the order of
// the shell's tooltip windows; an icon without a tooltip gives an empty line.
std::string TrayTooltips();

// Top-level windows found by their exact title, as the installer's checks for
// a running instance and a left-over message box compare it (FindWindow
// compares titles without regard to case).
#pragma once
#include <windows.h>

#include <string>

// The first top-level window whose title is exactly `title`, byte for byte;
// null when there is none.
HWND FindTopLevelWindowTitled(const std::string& title);

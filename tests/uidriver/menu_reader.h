// The entries of another process's popup menu, read inside that process.
#pragma once
#include <windows.h>

#include <string>

// The entries of the menu that the popup menu window (class "#32768") shows,
// with its submenus: one line each, indented two spaces per level, "-" for
// a separator. Throws DriverError when the menu cannot be read.
std::string MenuEntries(HWND menuWindow);

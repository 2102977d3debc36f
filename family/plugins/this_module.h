// The plug-in library's own module handle, for its window class and windows.
#pragma once
#include <windows.h>

HINSTANCE ThisModule();

// Saves what a window shows on the screen as a 24-bit BMP file.
#pragma once
#include <windows.h>

bool SaveWindowScreenshot(HWND window, const char* path);

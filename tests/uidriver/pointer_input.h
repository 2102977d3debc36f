// The pointer and the keyboard as a user moves and presses them: input
// through the system's input queue, so that the window under the pointer
// (or the active one) receives it as it would from the hardware.
#pragma once
#include <windows.h>

#include <string>

// Moves the pointer to the screen point in steps, as a hand does.
void MovePointer(int x, int y);
// The left button down or up where the pointer is.
void LeftButton(bool down);
// Presses and releases each virtual key in turn.
void PressKeys(const std::string& keys);
// "left top right bottom" of the window in screen coordinates.
std::string ScreenRect(HWND window);

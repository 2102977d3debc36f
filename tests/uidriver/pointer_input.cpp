/*
 * Plays mouse and keyboard input through SendInput and reports a window's place on the screen. The
 * button acts wherever the pointer is, so MovePointer comes before LeftButton, and a drag is
 * button down, move, button up.
 */
#include "pointer_input.h"

#include <cstdlib>
#include <sstream>

namespace {
void SendMouse(DWORD flags, int x = 0, int y = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute coordinates run from 0 to 65535 over the primary screen.
        input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof(input));
}
} // namespace

void MovePointer(int x, int y) {
    POINT from;
    GetCursorPos(&from);
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing keeps the fraction: from 100 to 200 the steps are 125, 150,
        // 175 and 200.
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from.x + (x - from.x) * step / kSteps,
                  from.y + (y - from.y) * step / kSteps);
        Sleep(30);
    }
    // Scaling to 0..65535 and back can land a pixel off, so the last move sets the exact point.
    SetCursorPos(x, y);
}

void LeftButton(bool down) { SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }

void PressKeys(const std::string& keys) {
    std::istringstream words(keys);
    std::string word;
    while (words >> word) {
        // Base 0 takes both 0x0D and 13.
        WORD key = static_cast<WORD>(strtoul(word.c_str(), nullptr, 0));
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        Sleep(50);
    }
}

std::string ScreenRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
           std::to_string(rect.bottom) + "\n";
}

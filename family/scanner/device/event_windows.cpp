#include "family/scanner/device/event_windows.h"

HWND CreateEventWindow(HINSTANCE module, const char* className, WNDPROC proc, void* userData) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = module;
    wc.lpszClassName = className;
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    HWND window = CreateWindowExA(0, className, className, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
    if (window)
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(userData));
    return window;
}

void DestroyEventWindow(HINSTANCE module, const char* className, HWND window) {
    if (window)
        DestroyWindow(window);
    UnregisterClassA(className, module);
}

int PostToEventWindows(const char* className, UINT message, WPARAM wParam, LPARAM lParam) {
    int posted = 0;
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, className, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, className, nullptr)) {
        if (PostMessageA(window, message, wParam, lParam))
            ++posted;
    }
    return posted;
}

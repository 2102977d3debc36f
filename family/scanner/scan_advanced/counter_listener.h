// Delivers the device's counter proposals to the registered event callback:
// a thread of the library owns a message-only window that scans in any
// process post to, and calls the callback from there.
#pragma once
#include <windows.h>

#include "family/scan_advanced.h"

class CounterListener {
public:
    CounterListener() = default;
    CounterListener(const CounterListener&) = delete;
    CounterListener& operator=(const CounterListener&) = delete;
    ~CounterListener() { Stop(); }

    // Replaces any earlier callback; false when the thread could not start.
    bool Start(HINSTANCE module, SaaEventCallback callback);
    void Stop();

private:
    static DWORD WINAPI ThreadMain(void* self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_module = nullptr;
    SaaEventCallback m_callback = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HANDLE m_ready = nullptr;
    bool m_started = false;
};

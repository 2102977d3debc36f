// Delivers the device's counter proposals to the registered event callback:
// a thread of the library owns a message-only window that scans in any
// process post to, and calls the callback from there.
#pragma once
#include <windows.h>

#include <atomic>

#include "family/scan_advanced.h"
#include "framework/handles.h"

class CounterListener {
public:
    CounterListener() = default;
    CounterListener(const CounterListener&) = delete;
    CounterListener& operator=(const CounterListener&) = delete;
    ~CounterListener() { Stop(); }

    // Replaces any earlier callback; false when the thread could not start.
    bool Start(HINSTANCE module, SaaEventCallback callback);
    // Returns once the thread has ended, so the callback is not running and
    // will not run again; called from the callback itself it only asks the
    // thread to end.
    void Stop();

private:
    static DWORD WINAPI ThreadMain(void* self);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_module = nullptr;
    SaaEventCallback m_callback = nullptr;
    UniqueHandle m_thread;
    DWORD m_threadId = 0;
    UniqueHandle m_ready;
    // Written by the listener's thread, read by the caller's.
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_quitPosted{false};
};

#include "scan_advanced/counter_listener.h"

#include "device/event_windows.h"

bool CounterListener::Start(HINSTANCE module, SaaEventCallback callback) {
    Stop();
    m_module = module;
    m_callback = callback;
    m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_ready)
        return false;
    m_thread = CreateThread(nullptr, 0, &CounterListener::ThreadMain, this, 0, &m_threadId);
    if (m_thread) {
        // The window exists once the thread signals, so no proposal raised
        // after registration is lost.
        WaitForSingleObject(m_ready, 5000);
    }
    CloseHandle(m_ready);
    m_ready = nullptr;
    return m_thread && m_started;
}

void CounterListener::Stop() {
    if (!m_thread)
        return;
    PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(m_thread, 5000);
    CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
    m_started = false;
}

DWORD WINAPI CounterListener::ThreadMain(void* self) {
    auto* listener = static_cast<CounterListener*>(self);
    HWND window = CreateEventWindow(listener->m_module, device_events::kCounterWindowClass,
                                    &CounterListener::WindowProc, listener);
    listener->m_started = window != nullptr;
    SetEvent(listener->m_ready);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    DestroyEventWindow(listener->m_module, device_events::kCounterWindowClass, window);
    return 0;
}

LRESULT CALLBACK CounterListener::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == device_events::kCounterPropose) {
        auto* listener = reinterpret_cast<CounterListener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (listener && listener->m_callback)
            listener->m_callback(EVENTID_CounterPropose, static_cast<uint32_t>(wParam), 0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

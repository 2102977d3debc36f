#include "family/scanner/scan_advanced/counter_listener.h"

#include "family/scanner/device/event_windows.h"

bool CounterListener::Start(HINSTANCE module, SaaEventCallback callback) {
    Stop();
    m_module = module;
    m_callback = callback;
    m_started = false;
    m_quitPosted = false;
    m_ready.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_ready)
        return false;
    m_thread.reset(CreateThread(nullptr, 0, &CounterListener::ThreadMain, this, 0, &m_threadId));
    if (!m_thread)
        return false;
    // The window exists once the thread signals, so no proposal raised after
    // registration is lost. The thread always signals before it can end, but
    // its end is waited for too, in case it is ended from outside.
    HANDLE either[2] = {m_ready.get(), m_thread.get()};
    WaitForMultipleObjects(2, either, FALSE, INFINITE);
    return m_started;
}

void CounterListener::Stop() {
    if (!m_thread)
        return;
    // Once only: after the thread has ended its id may belong to another.
    if (!m_quitPosted.exchange(true))
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    // A callback that stops its own listener cannot wait for itself; the
    // thread ends after the callback returns, and the next Start or Stop from
    // another thread waits for it.
    if (GetCurrentThreadId() == m_threadId)
        return;
    // The thread reads this object until it ends, however long its last
    // callback takes, so nothing here goes before it has ended.
    WaitForSingleObject(m_thread.get(), INFINITE);
    m_thread.reset();
    m_ready.reset();
    m_threadId = 0;
    m_started = false;
}

DWORD WINAPI CounterListener::ThreadMain(void* self) {
    auto* listener = static_cast<CounterListener*>(self);
    HWND window = CreateEventWindow(listener->m_module, device_events::kCounterWindowClass,
                                    &CounterListener::WindowProc, listener);
    listener->m_started = window != nullptr;
    SetEvent(listener->m_ready.get());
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

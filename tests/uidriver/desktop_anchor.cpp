#include "desktop_anchor.h"

DesktopAnchor::DesktopAnchor() : m_thread([this, desktop = GetThreadDesktop(GetCurrentThreadId())] { Run(desktop); }) {
    std::unique_lock<std::mutex> hold(m_lock);
    m_started.wait(hold, [this] { return m_ready; });
}

DesktopAnchor::~DesktopAnchor() {
    PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}

void DesktopAnchor::Run(HDESK desktop) {
    // The serving thread's desktop, which the programs of the prefix share.
    SetThreadDesktop(desktop);
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_threadId = GetCurrentThreadId();
        m_ready = true;
    }
    m_started.notify_all();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    if (window)
        DestroyWindow(window);
}

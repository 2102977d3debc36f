#include "framework/process_waits.h"

#include <vector>

#include "framework/paths.h"

namespace {
// A deadline on the tick counter that survives its wrap-around.
class Deadline {
public:
    explicit Deadline(DWORD ms) : m_start(GetTickCount()), m_ms(ms) {}
    DWORD Left() const {
        const DWORD gone = GetTickCount() - m_start;
        return gone >= m_ms ? 0 : m_ms - gone;
    }

private:
    DWORD m_start;
    DWORD m_ms;
};

// Re-posts a quit message taken while waiting, once the wait is over.
class QuitKeeper {
public:
    ~QuitKeeper() {
        if (m_quit)
            PostQuitMessage(static_cast<int>(m_code));
    }
    void Pump() { PumpMessages(m_quit, m_code); }

private:
    bool m_quit = false;
    WPARAM m_code = 0;
};
} // namespace

StartedProcess StartCommandLine(const char* commandLine, int show, const char* folder, DWORD flags) {
    StartedProcess result;
    if (!commandLine || !*commandLine)
        return result;
    std::vector<char> line(commandLine, commandLine + lstrlenA(commandLine) + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    if (show >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(show);
    }
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | flags, nullptr, folder,
                        &startup, &info))
        return result;
    result.started = true;
    result.process.reset(info.hProcess);
    result.thread.reset(info.hThread);
    return result;
}

void PumpMessages(bool& quit, WPARAM& quitCode) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            quitCode = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool WaitForProcessEndWithin(const UniqueHandle& process, DWORD timeoutMs) {
    if (!process)
        return false;
    const HANDLE handle = process.get();
    QuitKeeper keeper;
    const Deadline deadline(timeoutMs);
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, deadline.Left(), QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0)
            return true;
        if (woke != WAIT_OBJECT_0 + 1)
            return false;
        keeper.Pump();
        if (deadline.Left() == 0)
            return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    }
}

void SleepPumping(DWORD ms) {
    QuitKeeper keeper;
    const Deadline deadline(ms);
    for (DWORD left = deadline.Left(); left > 0; left = deadline.Left()) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0)
            keeper.Pump();
    }
}

HWND WaitForWindowClass(const char* className, DWORD timeoutMs, DWORD intervalMs) {
    const Deadline deadline(timeoutMs);
    for (;;) {
        if (HWND window = FindWindowA(className, nullptr))
            return window;
        if (deadline.Left() == 0)
            return nullptr;
        SleepPumping(intervalMs < deadline.Left() ? intervalMs : deadline.Left());
    }
}

bool WaitForFileGone(const char* path, DWORD timeoutMs, DWORD intervalMs) {
    const Deadline deadline(timeoutMs);
    for (;;) {
        if (!PathExists(path))
            return true;
        if (deadline.Left() == 0)
            return false;
        SleepPumping(intervalMs < deadline.Left() ? intervalMs : deadline.Left());
    }
}

namespace {
constexpr const char* kListenerClass = "FrameworkMessageListener";
} // namespace

MessageListener::MessageListener(UINT message) : m_message(message) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kListenerClass;
    // A second listener of the process finds the class registered.
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(WS_EX_TOOLWINDOW, kListenerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleA(nullptr), this);
}

MessageListener::~MessageListener() {
    if (m_window)
        DestroyWindow(m_window);
}

LRESULT CALLBACK MessageListener::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    } else if (auto* listener = reinterpret_cast<MessageListener*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        if (message == listener->m_message && message != 0) {
            listener->m_heard = true;
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool MessageListener::WaitWithin(DWORD timeoutMs, DWORD intervalMs) {
    const Deadline deadline(timeoutMs);
    for (;;) {
        MSG taken;
        if (PeekMessageA(&taken, nullptr, m_message, m_message, PM_REMOVE) || m_heard)
            return true;
        if (deadline.Left() == 0)
            return false;
        Sleep(intervalMs < deadline.Left() ? intervalMs : deadline.Left());
        // Looking at the queue lets messages sent meanwhile reach the window.
        MSG other;
        PeekMessageA(&other, nullptr, 0, 0, PM_NOREMOVE);
    }
}

// Starting a program by its command line and bounded waits for other
// programs: their end, a window of theirs, a file they remove. Every wait
// keeps handling this thread's messages, since the waiting thread may own
// windows that the other program talks to (DDE, broadcasts).
#pragma once
#include <windows.h>

#include "framework/handles.h"

struct StartedProcess {
    bool started = false;
    UniqueHandle process;
    UniqueHandle thread;
};

// CreateProcess with no inherited handles and the given window state (-1:
// the default start-up information) in `folder` (null: the caller's), with
// further creation flags (DETACHED_PROCESS keeps a console program's console
// from staying open for a window program it starts); the command line is
// copied, since the system may write into it.
StartedProcess StartCommandLine(const char* commandLine, int show = SW_SHOWNORMAL, const char* folder = nullptr,
                                DWORD flags = 0);

// Handles this thread's waiting messages; a quit message is kept for later
// (`quit` set, its code in `quitCode`).
void PumpMessages(bool& quit, WPARAM& quitCode);

// True when the process ended within `timeoutMs`.
bool WaitForProcessEndWithin(const UniqueHandle& process, DWORD timeoutMs);

// A top-level window of that class, looked for every `intervalMs` for at most
// `timeoutMs`; null when none appeared.
HWND WaitForWindowClass(const char* className, DWORD timeoutMs, DWORD intervalMs = 100);

// True when the file is gone within `timeoutMs`, looked for every `intervalMs`.
bool WaitForFileGone(const char* path, DWORD timeoutMs, DWORD intervalMs);

// Hears one message number however another program gives it: posted to this
// thread, posted to the listener's window, or sent to it (a broadcast reaches
// only threads that own a top-level window, and a sent one never enters the
// queue). Make it before the program starts, so that no answer comes early.
class MessageListener {
public:
    explicit MessageListener(UINT message);
    ~MessageListener();
    MessageListener(const MessageListener&) = delete;
    MessageListener& operator=(const MessageListener&) = delete;

    // True when the message came within `timeoutMs`, looked for every
    // `intervalMs`; a posted one is taken off the queue.
    bool WaitWithin(DWORD timeoutMs, DWORD intervalMs);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_message;
    HWND m_window = nullptr;
    bool m_heard = false;
};

// Sleeps while handling this thread's messages.
void SleepPumping(DWORD ms);

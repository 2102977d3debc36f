// One call at a time run on a thread of its own while the caller goes on;
// the caller collects the result when it needs it. The thread lives as long
// as the object, so a long run of calls does not start a thread for each.
#pragma once
#include <windows.h>

#include <functional>

#include "framework/handles.h"

class BackgroundWorker {
public:
    BackgroundWorker() = default;
    // Waits for a call still running, then ends the thread.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Hands `call` to the thread. False when a call is still running or no
    // thread could be made; `call` has not run then.
    bool Start(std::function<int()> call);
    // True from a successful Start until Finish.
    bool Busy() const { return m_busy; }
    // Waits for the call begun last and returns its result (0 when it threw,
    // or when nothing was started). Messages that other threads send to this
    // thread's windows are handled meanwhile: the call may update a window
    // owned here and must not stall on this wait.
    int Finish();

private:
    bool MakeThread();
    static DWORD WINAPI Run(void* self);

    std::function<int()> m_call;
    int m_result = 0;
    bool m_busy = false;
    bool m_quit = false;
    UniqueHandle m_wake;
    UniqueHandle m_done;
    UniqueHandle m_thread;
};

#include "framework/background_worker.h"

#include <utility>

namespace {
// Waits for `handle`, handling the messages sent to this thread meanwhile.
void WaitHandlingSentMessages(HANDLE handle) {
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
} // namespace

BackgroundWorker::~BackgroundWorker() {
    Finish();
    if (!m_thread)
        return;
    m_quit = true;
    SetEvent(m_wake.get());
    WaitHandlingSentMessages(m_thread.get());
}

bool BackgroundWorker::MakeThread() {
    if (m_thread)
        return true;
    m_wake.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    m_done.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_wake || !m_done)
        return false;
    m_thread.reset(CreateThread(nullptr, 0, &BackgroundWorker::Run, this, 0, nullptr));
    return static_cast<bool>(m_thread);
}

bool BackgroundWorker::Start(std::function<int()> call) {
    if (m_busy || !call || !MakeThread())
        return false;
    m_call = std::move(call);
    ResetEvent(m_done.get());
    m_busy = true;
    SetEvent(m_wake.get());
    return true;
}

int BackgroundWorker::Finish() {
    if (!m_busy)
        return 0;
    WaitHandlingSentMessages(m_done.get());
    m_busy = false;
    // What the call captured goes on the caller's thread, as it came.
    m_call = nullptr;
    return m_result;
}

DWORD WINAPI BackgroundWorker::Run(void* self) {
    auto* worker = static_cast<BackgroundWorker*>(self);
    for (;;) {
        WaitForSingleObject(worker->m_wake.get(), INFINITE);
        if (worker->m_quit)
            return 0;
        int result = 0;
        try {
            result = worker->m_call();
        } catch (...) {
            result = 0; // out of memory: the call failed, the thread goes on
        }
        worker->m_result = result;
        SetEvent(worker->m_done.get());
    }
}

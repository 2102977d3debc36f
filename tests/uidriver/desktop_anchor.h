// Keeps the prefix's desktop open while the driver serves. Wine closes a
// desktop a second after the last program on it ends, counting only the
// desktop owner's threads as left; the next program then gets a new desktop
// that the driver, still on the old one, cannot see. A thread of the driver's
// own with a message-only window on the desktop is one user more than that,
// and stays out of every window list.
#pragma once
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

class DesktopAnchor {
public:
    DesktopAnchor();  // returns once the anchor's window is on the desktop
    ~DesktopAnchor(); // the anchor leaves
    DesktopAnchor(const DesktopAnchor&) = delete;
    DesktopAnchor& operator=(const DesktopAnchor&) = delete;

private:
    void Run(HDESK desktop);

    std::mutex m_lock;
    std::condition_variable m_started;
    bool m_ready = false;
    DWORD m_threadId = 0;
    std::thread m_thread; // last: it starts once the members above are made
};

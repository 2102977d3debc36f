// A window message that carries an address in its lParam is only good from
// code of the same process; a registered message can be posted or sent by any
// program. This takes such a message only from a call made on the receiving
// thread itself: every posted copy (whoever posted it) is turned into WM_NULL
// before it is dispatched, and a handler can tell a send from another thread
// or process, which InSendMessageEx reports, from a call on its own thread.
// Another thread of the process is refused too: nothing tells it from
// another process.
#pragma once
#include <windows.h>

#include "framework/handles.h"

class SameThreadMessage {
public:
    SameThreadMessage() = default;
    ~SameThreadMessage() { Remove(); }
    SameThreadMessage(const SameThreadMessage&) = delete;
    SameThreadMessage& operator=(const SameThreadMessage&) = delete;

    // Starts dropping posted copies of MESSAGE with WPARAM on the calling
    // thread (one such filter per thread). False when the hook cannot be set.
    bool Install(UINT message, WPARAM wParam);
    void Remove();

    // Inside a handler: true when the message was handed over by a call on
    // the handling thread (not sent from another thread or process; posted
    // copies never arrive while the filter is installed).
    static bool FromThisThread() { return InSendMessageEx(nullptr) == ISMEX_NOSEND; }

private:
    static LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM data);

    UniqueHook m_hook;
    UINT m_message = 0;
    WPARAM m_wParam = 0;
};

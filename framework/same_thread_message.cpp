#include "framework/same_thread_message.h"

namespace {
// A message hook has no context of its own: the thread's one filter.
thread_local SameThreadMessage* t_filter = nullptr;
} // namespace

bool SameThreadMessage::Install(UINT message, WPARAM wParam) {
    Remove();
    if (t_filter)
        return false;
    m_message = message;
    m_wParam = wParam;
    // A hook of this thread only, with no module: it costs nothing outside.
    m_hook.reset(SetWindowsHookExA(WH_GETMESSAGE, &SameThreadMessage::OnGetMessage, nullptr, GetCurrentThreadId()));
    if (!m_hook)
        return false;
    t_filter = this;
    return true;
}

void SameThreadMessage::Remove() {
    if (!m_hook)
        return;
    m_hook.reset();
    if (t_filter == this)
        t_filter = nullptr;
}

LRESULT CALLBACK SameThreadMessage::OnGetMessage(int code, WPARAM removal, LPARAM data) {
    // Every loop of the thread retrieves through the hook, also the modal
    // loops of message boxes, menus and dialogs that are not ours.
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && t_filter && message->message == t_filter->m_message &&
        message->wParam == t_filter->m_wParam) {
        message->message = WM_NULL;
        message->wParam = 0;
        message->lParam = 0;
    }
    return CallNextHookEx(nullptr, code, removal, data);
}

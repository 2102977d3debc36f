#include "quillet/config/tray_icon.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr UINT kIconId = 0;
constexpr size_t kTooltipChars = 127;
} // namespace

TrayIcon::TrayIcon() {
    // The version-2 record: every Windows from XP on knows it.
    m_data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    m_data.uID = kIconId;
}

TrayIcon::~TrayIcon() { Remove(); }

void TrayIcon::Configure(HWND owner, UINT callbackMessage, HMENU popup, UINT defaultCommand, MenuMayOpen mayOpen,
                         void* userData) {
    m_data.hWnd = owner;
    m_data.uCallbackMessage = callbackMessage;
    m_popup = popup;
    m_defaultCommand = defaultCommand;
    m_mayOpen = mayOpen;
    m_userData = userData;
}

int TrayIcon::AddIcon(const char* file, const char* tooltip) {
    auto icon = static_cast<HICON>(LoadImageA(nullptr, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (!icon)
        return -1;
    m_tooltips.emplace_back(tooltip ? tooltip : "");
    m_icons.emplace_back(icon);
    return static_cast<int>(m_icons.size()) - 1;
}

void TrayIcon::Remove() {
    if (m_added)
        Shell_NotifyIconA(NIM_DELETE, &m_data);
    m_added = false;
    m_shown = -1;
}

void TrayIcon::Show(int index, bool force) {
    if (index == -1) {
        // A state whose icon file is missing shows none; the other state's
        // icon stays loaded for the scanner's next change.
        Remove();
        return;
    }
    if (index < 0 || index >= static_cast<int>(m_icons.size()))
        return;
    if (m_added && index == m_shown && !force)
        return;
    m_data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    m_data.hIcon = m_icons[index].get();
    const CString& tip = m_tooltips[index];
    const size_t length = std::min(static_cast<size_t>(tip.GetLength()), kTooltipChars);
    memcpy(m_data.szTip, tip.c_str(), length);
    m_data.szTip[length] = '\0';
    // After the notification area was rebuilt the icon must be added again;
    // a modify of an icon the shell no longer has fails.
    if (!m_added || !Shell_NotifyIconA(NIM_MODIFY, &m_data))
        m_added = Shell_NotifyIconA(NIM_ADD, &m_data) != FALSE;
    m_shown = index;
}

LRESULT TrayIcon::OnCallback(WPARAM wParam, LPARAM lParam, bool jobRunning, bool connected) {
    if (wParam != kIconId)
        return 0;
    switch (LOWORD(lParam)) {
    case WM_RBUTTONUP:
        if (!jobRunning && (!m_mayOpen || m_mayOpen(0, m_userData)))
            OpenMenu();
        break;
    case WM_LBUTTONDBLCLK:
        if (connected)
            SendMessageA(m_data.hWnd, WM_COMMAND, MAKEWPARAM(m_defaultCommand, 0), 0);
        break;
    default:
        break;
    }
    return 1;
}

void TrayIcon::OpenMenu() {
    if (!m_popup)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the owner in front the menu would not close when the user
    // clicks elsewhere.
    SetForegroundWindow(m_data.hWnd);
    TrackPopupMenu(m_popup, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_data.hWnd, nullptr);
    PostMessageA(m_data.hWnd, WM_NULL, 0, 0);
}

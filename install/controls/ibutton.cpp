#include "install/controls/ibutton.h"

#include "framework/handles.h"
#include "install/controls/button_sound.h"
#include "install/controls/skin_shared.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"

namespace {
// Check pictures by index, for check items and toggle items.
const char* const kCheckNames[2][4] = {
    {"StandardInstall.bmp", "CustomFALSE.bmp", "MustInstall.bmp", "MustInstall.bmp"},
    {"CustomGarayedout.bmp", "CustomFALSE.bmp", "CustomTRUE.bmp", "MustInstall.bmp"},
};

} // namespace

bool LeftButtonDown() {
    // The high bit tells whether the button is down; the low one only that it
    // was pressed at some time since the last question.
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

IButton::IButton(InstallerState& installer) : m_installer(installer) {
    m_handCursor = Skin().HandCursor(installer.modelFolder);
    m_arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    m_hoverCursor = m_handCursor;
    SetCursor(m_arrowCursor);
    IniTable& ap = installer.apTable;
    m_clickSound = installer.modelFolder + ap.Value("SYSTEM", "MOUSECLICK");
    m_overSound = installer.modelFolder + ap.Value("SYSTEM", "MOUSEOVER");
    m_leaveSound = installer.modelFolder + ap.Value("SYSTEM", "MOUSELEAVE");
}

void IButton::OnAttached() {
    HWND window = GetSafeHwnd();
    SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW | BS_NOTIFY);
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

void IButton::SetCaption(const std::string& caption) {
    m_caption = caption.substr(0, kCaptionChars);
}

std::string IButton::DefaultFolder() const {
    IniTable& ap = m_installer.apTable;
    return m_installer.modelFolder + BeforeFirstComma(ap.Value("LANGUAGE", ap.Value("LANGUAGE", "DEFAULT"))) + "\\";
}

bool IButton::LoadImages() {
    const std::string fallback = DefaultFolder();
    auto load = [&](HDib& picture, const std::string& name) {
        if (!picture.LoadFile((m_imageFolder + name).c_str()))
            picture.LoadFile((fallback + name).c_str());
    };
    for (int i = 0; i < 3; ++i)
        load(m_faces[i], m_faceNames[i]);
    const char* const* names = kCheckNames[m_kind == kToggle ? 1 : 0];
    for (int i = 0; i < 4; ++i)
        load(m_checks[i], names[i]);
    return true;
}

void IButton::RefreshInParent() { RefreshControl(GetParent(GetSafeHwnd()), GetSafeHwnd()); }

void IButton::Paint(HDC dc) {
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    PaintParentBackground(GetSafeHwnd(), dc);
    const int state = m_state >= kNormal && m_state <= kHover ? m_state : kNormal;
    const StyleEntry& style = m_styles.entries[state];
    int previousMode = SetBkMode(dc, TRANSPARENT);
    COLORREF previousColour = SetTextColor(dc, style.colour);
    UniqueGdiObject font(CreateFontIndirectA(&style.font));
    ScopedSelectObject selectFont(dc, font.get());
    if (m_kind == kCheck || m_kind == kToggle) {
        const int index = m_checkIndex >= 0 && m_checkIndex < 4 ? m_checkIndex : 0;
        m_checks[index].Draw(dc, 0, 0);
        RECT text = client;
        OffsetRect(&text, m_checks[0].m_width, 3);
        DrawTextA(dc, m_caption.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    } else {
        m_faces[state].Draw(dc, 0, 0, client.right, client.bottom);
        DrawTextA(dc, m_caption.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

void IButton::OnMouseMove() {
    HWND window = GetSafeHwnd();
    if (!PointerInside()) {
        SendMessageA(window, WM_MOUSELEAVE, 0, 0);
        return;
    }
    const bool down = LeftButtonDown();
    // A thread tracks one window: when another control took the tracking
    // (its move arrived late), no leave will come here, so this move is an
    // entry again rather than a hover that never ends.
    const bool entering = m_state != kHover || !TracksLeave();
    if (entering && (m_kind != kImage || !down)) {
        m_state = kHover;
        SetCursor(m_hoverCursor);
        RefreshInParent();
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_HOVER, window, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        if (m_hoverCallback)
            m_hoverCallback(m_hoverArgument);
        PlayButtonSound(m_installer.apTable, m_overSound);
    }
    m_state = down ? kPressed : kHover;
}

bool IButton::TracksLeave() const {
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    return TrackMouseEvent(&query) && query.hwndTrack == GetSafeHwnd() && (query.dwFlags & TME_LEAVE);
}

void IButton::OnMouseLeave() {
    m_state = kNormal;
    if (m_kind == kImage && LeftButtonDown())
        return;
    m_styles.entries[0].font.lfUnderline = FALSE;
    RefreshInParent();
    SetCursor(m_arrowCursor);
    m_hoverCursor = m_handCursor;
}

LRESULT IButton::Proc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove();
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PlayButtonSound(m_installer.apTable, m_clickSound);
        if (m_kind != kCheck)
            m_state = kPressed;
        // A double click is a second click, not a message buttons ignore.
        return DefaultProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_LBUTTONUP: {
        if (m_kind == kToggle && m_styles.entries[m_state >= 0 && m_state <= 2 ? m_state : 0].colour !=
                                     m_styles.entries[3].colour) {
            if (m_checkIndex == 1)
                m_checkIndex = 2;
            else if (m_checkIndex == 2)
                m_checkIndex = 1;
        }
        m_state = kNormal;
        RefreshInParent();
        if (m_clickCallback)
            m_clickCallback();
        HWND window = GetSafeHwnd();
        LRESULT result = DefaultProc(message, wParam, lParam);
        // Capture ended the leave tracking: ask again while the pointer is
        // here, so that the face returns to normal when it goes.
        if (IsWindow(window) && GetSafeHwnd() == window && PointerInside()) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_HOVER, window, HOVER_DEFAULT};
            TrackMouseEvent(&track);
        }
        return result;
    }
    case WM_SETCURSOR:
        if (m_state == kHover)
            SetCursor(m_hoverCursor);
        return TRUE;
    }
    return DefaultProc(message, wParam, lParam);
}

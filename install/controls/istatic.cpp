#include "install/controls/istatic.h"

#include "framework/handles.h"
#include "install/controls/ibutton.h"
#include "install/controls/skin_shared.h"

IStatic::IStatic(const std::string& modelFolder) {
    m_handCursor = Skin().HandCursor(modelFolder);
    m_arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(m_arrowCursor);
    m_styles = DefaultStyleBlock(Skin().defaultFont);
}

void IStatic::OnAttached() {
    HWND window = GetSafeHwnd();
    SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) & ~SS_TYPEMASK) | SS_OWNERDRAW | SS_NOTIFY);
    char text[kTextChars + 1] = "";
    GetWindowTextA(window, text, sizeof(text));
    m_text = text;
}

void IStatic::SetText(const std::string& text) { m_text = text.substr(0, kTextChars); }

void IStatic::Display(const std::string& text) {
    SetText(text);
    SetWindowTextA(GetSafeHwnd(), m_text.c_str());
}

void IStatic::Paint(HDC dc) {
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    PaintParentBackground(GetSafeHwnd(), dc);
    const StyleEntry& style = m_styles.entries[m_state == 1 ? 1 : 0];
    int previousMode = SetBkMode(dc, TRANSPARENT);
    COLORREF previousColour = SetTextColor(dc, style.colour);
    UniqueGdiObject font(CreateFontIndirectA(&style.font));
    ScopedSelectObject selectFont(dc, font.get());
    if (m_kind == kPicture)
        m_picture.Draw(dc, 0, 0, client.right, client.bottom);
    else
        DrawTextA(dc, m_text.c_str(), -1, &client, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
}

void IStatic::OnMouseMove() {
    HWND window = GetSafeHwnd();
    if (!PointerInside()) {
        SendMessageA(window, WM_MOUSELEAVE, 0, 0);
        return;
    }
    if (m_kind == kLink && m_state == 0 && !LeftButtonDown()) {
        InvalidateRect(window, nullptr, TRUE);
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_HOVER, window, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        m_state = 1;
    }
    if (m_kind == kLink)
        SetCursor(m_handCursor);
}

LRESULT IStatic::Proc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove();
        break;
    case WM_MOUSELEAVE:
        m_state = 0;
        InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        SetCursor(m_arrowCursor);
        return 0;
    case WM_LBUTTONDOWN:
        if (m_kind == kLink && m_linkCallback)
            m_linkCallback(m_linkData);
        break;
    case WM_SETCURSOR:
        if (m_kind == kLink && m_state == 1) {
            SetCursor(m_handCursor);
            return TRUE;
        }
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

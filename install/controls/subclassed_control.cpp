/*
 * Routes the messages of a dialog control to an object, whose pointer travels as the reference
 * data of a window subclass. Attach installs the hook; SubclassProc then answers painting, erasing
 * and the page's own messages itself and hands the rest to the virtual Proc, which can pass them
 * on through DefaultProc. The free functions connect page and control: they forward draw requests,
 * fetch the page's background and repaint a control's area.
 */
#include "install/controls/subclassed_control.h"

#include <commctrl.h>

namespace {
constexpr UINT_PTR kSubclassId = 0x51C1;
}

SubclassedControl::~SubclassedControl() { Detach(); }

bool SubclassedControl::Attach(HWND dialog, int id) {
    // An object serves one window at a time, so the earlier binding goes even when the new one
    // fails.
    Detach();
    HWND control = GetDlgItem(dialog, id);
    if (!control || !SetWindowSubclass(control, &SubclassedControl::SubclassProc, kSubclassId,
                                       reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hWnd = control;
    OnAttached();
    return true;
}

void SubclassedControl::Detach() {
    if (m_hWnd) {
        RemoveWindowSubclass(m_hWnd, &SubclassedControl::SubclassProc, kSubclassId);
        m_hWnd = nullptr;
    }
}

LRESULT SubclassedControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR data) {
    auto* self = reinterpret_cast<SubclassedControl*>(data);
    switch (message) {
    case WM_NCDESTROY:
        // Unhooks while the handle is still valid. The message is then passed on with the window
        // parameter, because m_hWnd is null by now.
        self->Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        self->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case kReflectedDrawItem:
        self->Paint(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hDC);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE; // the paint draws the page beneath
    case kPointerOnPage:
        if (self->ShowsPointer() && !self->PointerInside())
            self->Proc(WM_MOUSELEAVE, 0, 0);
        return 0;
    }
    return self->Proc(message, wParam, lParam);
}

bool SubclassedControl::PointerInside() const {
    POINT pointer;
    GetCursorPos(&pointer);
    RECT rect;
    GetWindowRect(m_hWnd, &rect);
    return PtInRect(&rect, pointer) != FALSE;
}

bool ReflectDrawItem(LPARAM lParam) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // For a menu item, hwndItem holds a menu handle, which is no window to send to.
    if (!item || item->CtlType == ODT_MENU || !item->hwndItem)
        return false;
    SendMessageA(item->hwndItem, kReflectedDrawItem, 0, lParam);
    return true;
}

void PaintParentBackground(HWND control, HDC dc) {
    HWND parent = GetParent(control);
    if (!parent)
        return;
    POINT origin = {0, 0};
    MapWindowPoints(control, parent, &origin, 1);
    POINT previous;
    // For a control at (30, 40) in the page the origin moves by (-30, -40), so that the page's
    // point (30, 40) lands on the control's (0, 0).
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

void RefreshControl(HWND page, HWND control) {
    if (!page || !control)
        return;
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(page, &rect, TRUE);
    UpdateWindow(page);
}

// A control of a dialog template whose messages pass through an object
// first: bound to its window once, unbound when the window or the object goes.
// It paints itself, whether the system or the page asks.
#pragma once
#include <windows.h>

class SubclassedControl {
public:
    SubclassedControl() = default;
    virtual ~SubclassedControl();
    SubclassedControl(const SubclassedControl&) = delete;
    SubclassedControl& operator=(const SubclassedControl&) = delete;

    // Binds to the dialog's control; false when it has none.
    bool Attach(HWND dialog, int id);
    HWND GetSafeHwnd() const { return m_hWnd; }

protected:
    // The control's messages other than painting; DefaultProc passes one on.
    virtual LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Paints the whole control, the page beneath it first, into the DC.
    virtual void Paint(HDC dc) = 0;
    // The pointer lies on the control (both in screen coordinates).
    bool PointerInside() const;
    // The control shows the pointer on it (hover or pressed).
    virtual bool ShowsPointer() const = 0;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once bound: the control adds its styles.
    virtual void OnAttached() {}

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    void Detach();

    HWND m_hWnd = nullptr;
};

// Sent by a page to a control of its own with the DRAWITEMSTRUCT of
// WM_DRAWITEM as lParam: the control paints itself into that DC.
constexpr UINT kReflectedDrawItem = WM_APP + 0x2B;

// Sent by a page to its controls while the pointer moves over the page
// itself: a control that still shows the pointer on it takes it as the
// pointer's leave, which the system's tracking may have missed.
constexpr UINT kPointerOnPage = WM_APP + 0x2C;

// Passes the page's WM_DRAWITEM to the control it is for; true when sent.
bool ReflectDrawItem(LPARAM lParam);

// Paints what the page shows beneath the control into the control's DC (the
// page answers WM_PRINTCLIENT with its background).
void PaintParentBackground(HWND control, HDC dc);

// Invalidates the control's rectangle in the page (with erasing) and
// repaints the page at once, so the background is drawn again beneath it.
void RefreshControl(HWND page, HWND control);

// A small top-level window: the first line, the second line, a progress bar
// and the percentage. Every change pumps the window's pending messages, so
// it repaints while the caller's thread keeps working.
#include "family/tovmsg/progress_window.h"

#include <commctrl.h>

#include <cstdio>

#include "framework/paths.h"

namespace tovmsg {
namespace {

constexpr char kClassName[] = "TovMsgProgress";
enum ControlId { kFirstLine = 101, kSecondLine = 102, kBar = 103, kPercent = 104 };

struct Progress {
    HWND window = nullptr;
    HWND owner = nullptr;
    int range = 100;
    bool showPercent = true;
    HFONT font = nullptr;
} g_progress;

LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        return 0; // closed by its owner through kProgressClose only
    return DefWindowProcA(window, message, wParam, lParam);
}

HINSTANCE ThisModule() { return ModuleHolding(reinterpret_cast<const void*>(&ProgressProc)); }

void Pump() {
    MSG msg;
    while (g_progress.window && PeekMessageA(&msg, g_progress.window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_progress.window)
        UpdateWindow(g_progress.window);
}

HWND Child(const char* cls, int id, DWORD style, int x, int y, int w, int h, const char* text) {
    HWND child = CreateWindowExA(0, cls, text ? text : "", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                 g_progress.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(),
                                 nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(g_progress.font), FALSE);
    return child;
}

} // namespace

bool CreateProgress(const ProgressDescriptor* d) {
    if (!d || g_progress.window)
        return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProgressProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursor(nullptr, IDC_WAIT);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc); // fails harmlessly when already registered
    g_progress.owner = d->owner && IsWindow(d->owner) ? d->owner : nullptr;
    g_progress.range = d->range > 0 ? d->range : 100;
    g_progress.showPercent = d->showPercent != 0;
    const int width = 420, height = 150;
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    g_progress.window = CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, d->text ? d->text : "",
                                        WS_POPUP | WS_CAPTION | WS_VISIBLE, (area.left + area.right - width) / 2,
                                        (area.top + area.bottom - height) / 2, width, height, g_progress.owner,
                                        nullptr, ThisModule(), nullptr);
    if (!g_progress.window)
        return false;
    g_progress.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    Child("STATIC", kFirstLine, SS_LEFT | SS_NOPREFIX, 12, 10, 390, 18, d->text);
    Child("STATIC", kSecondLine, SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 12, 32, 390, 18, d->detail);
    HWND bar = Child(PROGRESS_CLASSA, kBar, 0, 12, 58, 340, 18, nullptr);
    SendMessageA(bar, PBM_SETRANGE32, 0, g_progress.range);
    ShowWindow(bar, d->showBar ? SW_SHOW : SW_HIDE);
    Child("STATIC", kPercent, SS_RIGHT, 356, 60, 46, 18, g_progress.showPercent ? "0%" : "");
    Pump();
    return true;
}

bool SetProgressText(int line, const char* text) {
    if (!g_progress.window)
        return false;
    SetDlgItemTextA(g_progress.window, line == 1 ? kFirstLine : kSecondLine, text ? text : "");
    Pump();
    return true;
}

bool SetProgressPercent(int percent) {
    if (!g_progress.window)
        return false;
    if (percent < 0)
        percent = 0;
    if (percent > g_progress.range)
        percent = g_progress.range;
    SendDlgItemMessageA(g_progress.window, kBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    if (g_progress.showPercent) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", percent * 100 / g_progress.range);
        SetDlgItemTextA(g_progress.window, kPercent, text);
    }
    Pump();
    return true;
}

void CloseProgress() {
    if (!g_progress.window)
        return;
    DestroyWindow(g_progress.window);
    g_progress.window = nullptr;
    if (g_progress.owner && IsWindow(g_progress.owner))
        SetForegroundWindow(g_progress.owner);
}

} // namespace tovmsg

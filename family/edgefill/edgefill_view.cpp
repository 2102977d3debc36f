// EdgeFill.dll: its settings view inside the global settings page and the
// read-back into the packed parameters.
//   [x] Fill the edges of the image        [x] One fill for all edges
//   Top [0.01]  Left [0.01]  Right [0.01]  Bottom [0.01]   inch (Min .. Max, step Inc)
//   Fill colour: Color [White v]  Gray [White v]  B/W [White v]
// "One fill for all edges" takes Top for every edge. The colours are white
// (0xFFFFFF) or black (0); any other stored colour shows as white when it
// is light and black when it is dark, and is kept unless changed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "family/edgefill.h"
#include "family/edgefill/margins.h"

namespace {

using namespace edgefill_control;

constexpr char kViewClass[] = "EdgeFillView";

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// What the view keeps: the bounds and the colours as they came in.
struct ViewState {
    double min, max, inc;
    int32_t colours[3];
};

void UpdateEnabling(HWND view) {
    const bool enabled = IsDlgButtonChecked(view, kEnable) == BST_CHECKED;
    const bool same = IsDlgButtonChecked(view, kAllSame) == BST_CHECKED;
    for (int id : {kAllSame, kTop, kColor, kGray, kBW})
        EnableWindow(GetDlgItem(view, id), enabled);
    for (int id : {kLeft, kRight, kBottom})
        EnableWindow(GetDlgItem(view, id), enabled && !same);
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kEnable || LOWORD(wParam) == kAllSame))
            UpdateEnabling(view);
        return 0;
    case WM_NCDESTROY:
        delete reinterpret_cast<ViewState*>(GetWindowLongPtrA(view, GWLP_USERDATA));
        break;
    }
    return DefWindowProcA(view, message, wParam, lParam);
}

HWND Control(HWND view, const char* cls, int id, DWORD style, int x, int y, int w, int h, const char* text) {
    HWND control = CreateWindowExA(std::string_view(cls) == "EDIT" ? WS_EX_CLIENTEDGE : 0, cls, text,
                                   WS_CHILD | WS_VISIBLE | style, x, y, w, h, view,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

void SetMargin(HWND view, int id, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    SetDlgItemTextA(view, id, text);
}

double GetMargin(HWND view, int id, double fallback, const ViewState& s) {
    char text[32] = {};
    GetDlgItemTextA(view, id, text, sizeof text);
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text)
        value = fallback;
    return edgefill::ClampMargin(value, s.min, s.max, s.inc);
}

HWND CreateView(HWND page, const RECT* area, EdgeFillParams* params) {
    if (!page || !IsWindow(page) || !params)
        return nullptr;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kViewClass;
    RegisterClassA(&wc);
    RECT r = {0, 0, 400, 200};
    if (area)
        r = *area;
    HWND view = CreateWindowExA(WS_EX_CONTROLPARENT, kViewClass, "", WS_CHILD | WS_CLIPCHILDREN, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, page, nullptr, ThisModule(), nullptr);
    if (!view)
        return nullptr;
    auto* state = new ViewState{params->min, params->max, params->inc, {params->color, params->gray, params->bw}};
    edgefill::SaneBounds(state->min, state->max, state->inc);
    SetWindowLongPtrA(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));

    Control(view, "BUTTON", kEnable, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 8, 200, 18, "Fill the edges of the image");
    Control(view, "BUTTON", kAllSame, BS_AUTOCHECKBOX | WS_TABSTOP, 210, 8, 180, 18, "One fill for all edges");
    const char* names[] = {"Top", "Left", "Right", "Bottom"};
    const int ids[] = {kTop, kLeft, kRight, kBottom};
    const double values[] = {params->top, params->left, params->right, params->bottom};
    for (int i = 0; i < 4; ++i) {
        Control(view, "STATIC", -1, SS_LEFT, 8 + i * 92, 38, 40, 16, names[i]);
        Control(view, "EDIT", ids[i], ES_AUTOHSCROLL | WS_TABSTOP, 48 + i * 92, 36, 44, 20, "");
        SetMargin(view, ids[i], edgefill::ClampMargin(values[i], state->min, state->max, state->inc));
    }
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, "inch, from %.2f to %.2f in steps of %.2f", state->min, state->max, state->inc);
    Control(view, "STATIC", -1, SS_LEFT, 8, 62, 380, 16, bounds);
    Control(view, "STATIC", -1, SS_LEFT, 8, 92, 80, 16, "Fill colour:");
    const char* modes[] = {"Color", "Gray", "B/W"};
    const int colourIds[] = {kColor, kGray, kBW};
    for (int i = 0; i < 3; ++i) {
        Control(view, "STATIC", -1, SS_LEFT, 90 + i * 100, 92, 34, 16, modes[i]);
        HWND combo = Control(view, "COMBOBOX", colourIds[i], CBS_DROPDOWNLIST | WS_TABSTOP, 124 + i * 100, 88, 62, 80, "");
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("White"));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Black"));
        const uint32_t c = static_cast<uint32_t>(state->colours[i]);
        const int light = ((c & 0xFF) * 30 + ((c >> 8) & 0xFF) * 59 + ((c >> 16) & 0xFF) * 11) / 100;
        SendMessageA(combo, CB_SETCURSEL, light >= 128 ? 0 : 1, 0);
    }
    CheckDlgButton(view, kEnable, params->enable ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(view, kAllSame, params->allSame ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling(view);
    return view;
}

bool IsView(HWND window) {
    char name[32] = {};
    return window && IsWindow(window) && GetClassNameA(window, name, sizeof name) &&
           lstrcmpiA(name, kViewClass) == 0;
}

int ReadBack(HWND view, EdgeFillParams* params) {
    if (!IsView(view) || !params)
        return 0;
    auto* state = reinterpret_cast<ViewState*>(GetWindowLongPtrA(view, GWLP_USERDATA));
    if (!state)
        return 0;
    params->enable = IsDlgButtonChecked(view, kEnable) == BST_CHECKED;
    params->allSame = IsDlgButtonChecked(view, kAllSame) == BST_CHECKED;
    params->top = GetMargin(view, kTop, params->top, *state);
    params->left = params->allSame ? params->top : GetMargin(view, kLeft, params->left, *state);
    params->right = params->allSame ? params->top : GetMargin(view, kRight, params->right, *state);
    params->bottom = params->allSame ? params->top : GetMargin(view, kBottom, params->bottom, *state);
    int32_t* colours[] = {&params->color, &params->gray, &params->bw};
    const int ids[] = {kColor, kGray, kBW};
    for (int i = 0; i < 3; ++i) {
        const uint32_t was = static_cast<uint32_t>(state->colours[i]);
        const int light = ((was & 0xFF) * 30 + ((was >> 8) & 0xFF) * 59 + ((was >> 16) & 0xFF) * 11) / 100;
        const int wasChoice = light >= 128 ? 0 : 1;
        const int choice = static_cast<int>(SendDlgItemMessageA(view, ids[i], CB_GETCURSEL, 0, 0));
        *colours[i] = choice == wasChoice ? state->colours[i] : (choice == 0 ? 0xFFFFFF : 0);
    }
    return 1;
}

int CloseView(HWND view, EdgeFillParams*) {
    if (!IsView(view))
        return 0;
    DestroyWindow(view);
    return 1;
}

int VersionCheck() { return 1; }
void Terminate() {}

void* g_table[edgefill_slot::kTableSize] = {};

} // namespace

extern "C" __declspec(dllexport) void** EdgeFill_GetFunctionTable() {
    g_table[edgefill_slot::kVersionCheck] = reinterpret_cast<void*>(&VersionCheck);
    g_table[edgefill_slot::kTerminate] = reinterpret_cast<void*>(&Terminate);
    g_table[edgefill_slot::kShowSettings] = reinterpret_cast<void*>(&CreateView);
    g_table[edgefill_slot::kReadSettings] = reinterpret_cast<void*>(&ReadBack);
    g_table[edgefill_slot::kCloseSettings] = reinterpret_cast<void*>(&CloseView);
    return g_table;
}

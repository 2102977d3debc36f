#include "install/controls/tooltip.h"

#include <commctrl.h>

#include "install/controls/skin_shared.h"

namespace {

// The pages of the installer come and go (a page change, a rebuild of the
// menu) while the one tooltip window stays: the tools of windows that are
// gone are taken out before new ones come, so that it holds only live ones.
void RemoveGoneTools(HWND tooltip) {
    const int count = static_cast<int>(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = count - 1; index >= 0; --index) {
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        if (!SendMessageA(tooltip, TTM_ENUMTOOLSA, index, reinterpret_cast<LPARAM>(&tool)))
            continue;
        const HWND window = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
        if (!IsWindow(tool.hwnd) || !IsWindow(window))
            SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

} // namespace

void AddTooltip(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font, COLORREF) {
    SkinShared& skin = Skin();
    if (!skin.tooltip || !IsWindow(skin.tooltip))
        skin.tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(dialog),
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!skin.tooltip)
        return;
    SetWindowPos(skin.tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND control = GetDlgItem(dialog, controlId);
    if (!control)
        return;
    RemoveGoneTools(skin.tooltip);
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // One tool a control: its own earlier one goes, and so does a tool left
    // for a gone window whose handle this control has been given.
    SendMessageA(skin.tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    std::string copy = text; // the tooltip keeps its own copy
    tool.lpszText = copy.data();
    SendMessageA(skin.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (font.lfCharSet != 0) {
        HFONT created = CreateFontIndirectA(&font);
        if (created) {
            SendMessageA(skin.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
            skin.tooltipFont.reset(created); // the previous font is no longer in use
        }
    }
}

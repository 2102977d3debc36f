/*
 * Registers a dialog's control with the one tooltip window that all callers share. The window is
 * made on first use, and again if it has been destroyed since; a font set here applies to the
 * whole window, so it also changes the tips added earlier.
 */
#include "install/controls/tooltip.h"

#include <commctrl.h>

#include "install/controls/skin_shared.h"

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
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The tool is the control's window itself, and the tooltip subclasses it to see its mouse
    // messages, so the dialog need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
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

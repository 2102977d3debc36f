// What every skinned control of the installer shares while it runs: the
// style table, the default font of the main menu page and the one tooltip
// window. The main menu page fills it; the installer frees it at its end.
#pragma once
#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "install/controls/style_table.h"

struct CursorTraits {
    static HCURSOR Invalid() { return nullptr; }
    static bool IsValid(HCURSOR c) { return c != nullptr; }
    static void Close(HCURSOR c) { DestroyCursor(c); }
};
using UniqueCursor = UniqueResource<HCURSOR, CursorTraits>;

struct SkinShared {
    // "Hand.cur" of the model folder, loaded once for every control; the
    // system's hand when the file is missing or damaged, so that the pointer
    // never disappears over a button or link.
    HCURSOR HandCursor(const std::string& modelFolder);

    StyleTable styles;
    LOGFONTA defaultFont = {}; // all zero until the main menu has initialised once
    HWND tooltip = nullptr;
    UniqueGdiObject tooltipFont;
    std::string handCursorFolder;
    UniqueCursor handCursor;
};

SkinShared& Skin();

// Destroys the tooltip window, its font and the hand cursor and empties the style table.
void ReleaseSkin();

// ApplyStyledText on a control's own style block with the shared table.
template <typename Control> std::string ApplyStyledText(Control& control, const std::string& text) {
    return ApplyStyledText(control.m_styles, text, Skin().styles);
}

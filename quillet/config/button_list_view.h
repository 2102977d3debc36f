// The dialog's list of buttons: one column of items, each image the button's
// icon centred on the list's background.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "quillet/config/button_records.h"

class ButtonListView {
public:
    // Sizes the images for LIST and ICON_SIZE and gives the list its image list.
    bool Create(HWND list, int iconSize);

    // Adds the image of ICON at the end (POSITION -1) or replaces the image
    // at POSITION (0-based); false when the image could not be made.
    bool SetImage(int position, HICON icon);

    // One item per button, in one column.
    void Fill(const ButtonList& buttons);
    void Select(int position);

    HWND Handle() const { return m_list; }

private:
    HBITMAP MakeImage(HICON icon) const;

    HWND m_list = nullptr;
    HIMAGELIST m_images = nullptr; // the list destroys it with itself
    int m_iconSize = 0;
    int m_imageWidth = 0;
    int m_iconX = 0;
};

#include "quillet/config/button_list_view.h"

#include "framework/handles.h"

namespace {
constexpr int kTopMargin = 4;
}

bool ButtonListView::Create(HWND list, int iconSize) {
    m_list = list;
    m_iconSize = iconSize;
    ListView_SetExtendedListViewStyle(list, LVS_EX_BORDERSELECT);
    RECT client{};
    GetClientRect(list, &client);
    m_imageWidth = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL) - 20;
    if (m_imageWidth < iconSize)
        m_imageWidth = iconSize;
    m_iconX = (m_imageWidth - iconSize) / 2;
    // The list owns its normal image list unless told otherwise, and destroys
    // it with the window.
    m_images = ImageList_Create(m_imageWidth, iconSize + kTopMargin, ILC_COLOR24, 4, 4);
    if (!m_images)
        return false;
    ListView_SetImageList(list, m_images, LVSIL_NORMAL);
    return true;
}

HBITMAP ButtonListView::MakeImage(HICON icon) const {
    HDC screen = GetDC(nullptr);
    UniqueDC memory(CreateCompatibleDC(screen));
    UniqueGdiObject image(CreateCompatibleBitmap(screen, m_imageWidth, m_iconSize + kTopMargin));
    ReleaseDC(nullptr, screen);
    if (!memory || !image)
        return nullptr;
    HGDIOBJ old = SelectObject(memory.get(), image.get());
    UniqueGdiObject background(CreateSolidBrush(ListView_GetBkColor(m_list)));
    RECT area{0, 0, m_imageWidth, m_iconSize + kTopMargin};
    FillRect(memory.get(), &area, static_cast<HBRUSH>(background.get()));
    DrawIconEx(memory.get(), m_iconX, kTopMargin, icon, m_iconSize, m_iconSize, 0, nullptr, DI_NORMAL);
    SelectObject(memory.get(), old);
    return static_cast<HBITMAP>(image.release());
}

bool ButtonListView::SetImage(int position, HICON icon) {
    if (!m_images || !icon)
        return false;
    UniqueGdiObject image(MakeImage(icon));
    if (!image)
        return false;
    auto bitmap = static_cast<HBITMAP>(image.get());
    if (position < 0)
        return ImageList_Add(m_images, bitmap, nullptr) >= 0;
    return ImageList_Replace(m_images, position, bitmap, nullptr) != FALSE;
}

void ButtonListView::Fill(const ButtonList& buttons) {
    ListView_DeleteAllItems(m_list);
    for (size_t i = 0; i < buttons.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(buttons[i]->text.c_str());
        item.iImage = static_cast<int>(i);
        item.lParam = buttons[i]->textEditable;
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (buttons.empty())
        return;
    // One column: every item below the first, a whole item (icon and label) apart.
    POINT first{};
    ListView_GetItemPosition(m_list, 0, &first);
    RECT bounds{}, label{};
    ListView_GetItemRect(m_list, 0, &bounds, LVIR_BOUNDS);
    ListView_GetItemRect(m_list, 0, &label, LVIR_LABEL);
    const int step = (bounds.bottom - bounds.top) + (label.bottom - label.top);
    for (size_t i = 1; i < buttons.size(); ++i)
        ListView_SetItemPosition(m_list, static_cast<int>(i), first.x, first.y + static_cast<int>(i) * step);
}

void ButtonListView::Select(int position) {
    ListView_SetItemState(m_list, position, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetSelectionMark(m_list, position);
}

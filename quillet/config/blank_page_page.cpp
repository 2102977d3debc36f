#include "quillet/config/blank_page_page.h"

#include "quillet/common/resource.h"

CBlankPagePage::CBlankPagePage(SharedSettings& settings, int levelCount, int sensitivity, bool locked)
    : CDialogBase(IDD_PAGE_BLANK_PAGE), m_settings(settings), m_levelCount(levelCount),
      m_position(sensitivity + 1), m_locked(locked) {
    OnMessage(WM_HSCROLL, [this](WPARAM wParam, LPARAM) {
        OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return LRESULT(0);
    });
    OnCommand(IDC_BLANK_MESSAGE, [this] {
        m_settings.displayBlankPageMessage =
            SendMessageA(GetDlgItem(IDC_BLANK_MESSAGE), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    });
}

BOOL CBlankPagePage::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HWND scroll = GetDlgItem(IDC_BLANK_SCROLL);
    // A level the table no longer has shows as its last one.
    if (m_levelCount > 0 && m_position > m_levelCount)
        m_position = m_levelCount;
    SetScrollRange(scroll, SB_CTL, 1, m_levelCount > 0 ? m_levelCount : 1, FALSE);
    SetScrollPos(scroll, SB_CTL, m_position, TRUE);
    ShowPosition();
    SendMessageA(GetDlgItem(IDC_BLANK_MESSAGE), BM_SETCHECK,
                 m_settings.displayBlankPageMessage ? BST_CHECKED : BST_UNCHECKED, 0);
    // Without levels there is nothing to choose.
    if (m_locked || m_levelCount <= 0) {
        for (int id : {IDC_BLANK_SCROLL, IDC_BLANK_GROUP, IDC_BLANK_LEVEL, IDC_BLANK_LOW, IDC_BLANK_HIGH})
            EnableWindow(GetDlgItem(id), FALSE);
    }
    return TRUE;
}

int CBlankPagePage::Sensitivity() const { return m_position - 1; }

void CBlankPagePage::OnScroll(int code, int thumb) {
    if (m_levelCount <= 0)
        return;
    int position = m_position;
    switch (code) {
    case SB_LINELEFT:
    case SB_PAGELEFT:
        position = position > 1 ? position - 1 : 1;
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        position = position < m_levelCount ? position + 1 : m_levelCount;
        break;
    case SB_LEFT:
        position = 1;
        break;
    case SB_RIGHT:
        position = m_levelCount;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = thumb;
        break;
    default: // the end of scrolling changes nothing
        return;
    }
    if (position < 1 || position > m_levelCount || position == m_position)
        return;
    m_position = position;
    SetScrollPos(GetDlgItem(IDC_BLANK_SCROLL), SB_CTL, m_position, TRUE);
    ShowPosition();
}

void CBlankPagePage::ShowPosition() {
    CString text;
    text.Format("%d", m_position);
    SetDlgItemText(IDC_BLANK_LEVEL, text);
}

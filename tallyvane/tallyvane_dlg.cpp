#include "tallyvane/tallyvane_dlg.h"

#include <commctrl.h>

#include "tallyvane/adf_counter_page.h"
#include "tallyvane/counter_page.h"
#include "framework/app.h"
#include "framework/handles.h"
#include "framework/html_help.h"
#include "tallyvane/resource.h"

namespace {
constexpr DWORD kHelpContext = 1000;

std::unique_ptr<CCounterPageBase> MakePage(PageKind kind, const DeviceLink& link) {
    if (kind == kPageAdf)
        return std::make_unique<CAdfCounterPage>(link);
    return std::make_unique<CCounterPage>(kind, link);
}
} // namespace

CTallyvaneDlg::CTallyvaneDlg(const DeviceLink& link, const CString& helpFile)
    : CDialogBase(IDD_TALLYVANE), m_link(link), m_helpFile(helpFile) {
    OnNotify(IDC_TABS, TCN_SELCHANGE, [this](WPARAM, LPARAM) {
        OnSelectTab();
        return LRESULT(0);
    });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
}

BOOL CTallyvaneDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    m_icon = LoadIconA(CApp::Get()->GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    m_tabs = GetDlgItem(IDC_TABS);
    AddPages();
    return TRUE;
}

void CTallyvaneDlg::AddPages() {
    std::vector<PageKind> tabs = BuildTabList(m_link.Device());
    for (size_t index = 0; index < tabs.size(); ++index) {
        CString text = LoadResString(PageInfo(tabs[index]).tabText);
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text.c_str());
        SendMessageA(m_tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
        m_tabKinds[index] = tabs[index];
    }
    m_currentTab = 0;
    ShowWindow(m_tabs, SW_SHOW);

    RECT header = {}, client = {};
    SendMessageA(m_tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&header));
    GetClientRect(m_tabs, &client);
    for (size_t index = 0; index < tabs.size(); ++index) {
        auto& page = m_pages[tabs[index]];
        page = MakePage(tabs[index], m_link);
        if (!page->Create(m_tabs))
            continue;
        RECT bounds;
        GetWindowRect(page->GetSafeHwnd(), &bounds);
        SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
        POINT at = PlacePage(client, header.bottom, size);
        SetWindowPos(page->GetSafeHwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(page->GetSafeHwnd(), index == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CTallyvaneDlg::OnSelectTab() {
    int selected = static_cast<int>(SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0));
    if (selected < 0 || selected == m_currentTab)
        return;
    HWND current = m_pages[m_tabKinds[m_currentTab]] ? m_pages[m_tabKinds[m_currentTab]]->GetSafeHwnd() : nullptr;
    if (current) {
        ShowWindow(current, SW_HIDE);
        EnableWindow(current, FALSE);
    }
    m_currentTab = selected;
    HWND next = m_pages[m_tabKinds[selected]] ? m_pages[m_tabKinds[selected]]->GetSafeHwnd() : nullptr;
    if (next) {
        EnableWindow(next, TRUE);
        ShowWindow(next, SW_SHOW);
        SetFocus(next);
    }
}

void CTallyvaneDlg::OnHelp() {
    ShowHelpContext(GetSafeHwnd(), m_helpFile, kHelpContext);
}

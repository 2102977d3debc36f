// The monitor's window: one tab per source that keeps counters.
#pragma once
#include <memory>

#include "tallyvane/counter_page_base.h"
#include "framework/dialog.h"
#include "tallyvane/page_kinds.h"

class CTallyvaneDlg : public CDialogBase {
public:
    CTallyvaneDlg(const DeviceLink& link, const CString& helpFile);
    BOOL OnInitDialog() override;

private:
    void AddPages();
    void OnSelectTab();
    void OnHelp();

    HWND m_tabs = nullptr;
    HICON m_icon = nullptr;
    std::unique_ptr<CCounterPageBase> m_pages[kPageKindCount];
    int m_currentTab = 0;
    PageKind m_tabKinds[kPageKindCount] = {};

    const DeviceLink& m_link;
    CString m_helpFile;
};

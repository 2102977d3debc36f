#include "quillet/config/global_settings_dlg.h"

#include <commctrl.h>

#include "family/edgefill.h"
#include "framework/app.h"
#include "framework/family_library.h"
#include "quillet/common/resource.h"
#include "quillet/config/blank_page_page.h"
#include "quillet/config/multi_image_page.h"
#include "quillet/config/punch_hole_page.h"

namespace {

// Pages sit in the tab control's client area, inset 5 pixels at the sides
// and bottom and 20 at the top, below the tabs.
constexpr int kInset = 5;
constexpr int kTopInset = 20;

const UINT kTabTexts[kPageKindCount] = {IDS_TAB_BLANK_PAGE, IDS_TAB_EDGE_FILL, IDS_TAB_MULTI_IMAGE,
                                        IDS_TAB_PUNCH_HOLE};

} // namespace

std::array<bool, kPageKindCount> GlobalPagesPresent(const GlobalSettingsInputs& inputs) {
    return {inputs.pages.showBlankPageControls, !inputs.pages.edgeFillHide,
            inputs.pages.showMultiImage && inputs.multiImageSupported, inputs.pages.showRemovePunchHole};
}

CGlobalSettingsDlg::CGlobalSettingsDlg(SharedSettings& settings, const GlobalSettingsInputs& inputs, HWND parent)
    : CDialogBase(IDD_GLOBAL_SETTINGS, parent), m_settings(settings), m_inputs(inputs),
      m_sensitivity(inputs.sensitivity) {
    OnNotify(IDC_SETTINGS_TABS, TCN_SELCHANGE, [this](WPARAM, LPARAM) {
        OnSelectTab();
        return LRESULT(0);
    });
}

CGlobalSettingsDlg::~CGlobalSettingsDlg() = default;

BOOL CGlobalSettingsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    m_tabs = GetDlgItem(IDC_SETTINGS_TABS);
    const auto present = GlobalPagesPresent(m_inputs);
    if (present[kPageBlankPage]) {
        m_blankPage = std::make_unique<CBlankPagePage>(m_settings, m_inputs.levelCount, m_inputs.sensitivity,
                                                       m_inputs.buttonValue != 0);
        AddPage(kPageBlankPage, m_blankPage.get());
    }
    if (present[kPageEdgeFill]) {
        m_edgeFillPage = std::make_unique<CDialogBase>(IDD_PAGE_EDGE_FILL);
        AddPage(kPageEdgeFill, m_edgeFillPage.get());
        CreateEdgeFillView();
    }
    if (present[kPageMultiImage]) {
        m_multiImagePage =
            std::make_unique<CMultiImagePage>(m_settings, m_inputs.plugin, m_inputs.buttonValue != 0);
        AddPage(kPageMultiImage, m_multiImagePage.get());
    }
    if (present[kPagePunchHole]) {
        m_punchHolePage = std::make_unique<CPunchHolePage>(m_settings);
        AddPage(kPagePunchHole, m_punchHolePage.get());
    }
    return TRUE;
}

void CGlobalSettingsDlg::AddPage(GlobalPageKind kind, CDialogBase* page) {
    const CString text = LoadResString(kTabTexts[kind]);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(text.c_str());
    const int index = static_cast<int>(SendMessageA(m_tabs, TCM_INSERTITEMA, m_tabCount, reinterpret_cast<LPARAM>(&item)));
    if (index < 0 || !page->Create(m_tabs))
        return;
    m_tabKinds[m_tabCount++] = kind;
    m_pages[kind] = page;
    RECT client{};
    GetClientRect(m_tabs, &client);
    SetWindowPos(page->GetSafeHwnd(), nullptr, client.left + kInset, client.top + kTopInset,
                 client.right - client.left - 2 * kInset, client.bottom - client.top - kTopInset - kInset,
                 SWP_NOZORDER);
    // The first page made is shown, the others wait for their tab.
    ShowWindow(page->GetSafeHwnd(), m_tabCount == 1 ? SW_SHOW : SW_HIDE);
}

void CGlobalSettingsDlg::CreateEdgeFillView() {
    HWND page = m_edgeFillPage->GetSafeHwnd();
    if (!page || !m_settings.edgeFillTable)
        return;
    auto show = Slot<EdgeFillShowSettingsFn>(m_settings.edgeFillTable, edgefill_slot::kShowSettings);
    if (!show)
        return;
    RECT area{};
    GetClientRect(page, &area);
    m_edgeFillView = show(page, &area, &m_settings.edgeFill);
    if (m_edgeFillView)
        ShowWindow(m_edgeFillView, SW_SHOW);
}

void CGlobalSettingsDlg::OnSelectTab() {
    const int selected = static_cast<int>(SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0));
    for (int tab = 0; tab < m_tabCount; ++tab) {
        CDialogBase* page = m_pages[m_tabKinds[tab]];
        if (page && page->GetSafeHwnd())
            ShowWindow(page->GetSafeHwnd(), tab == selected ? SW_SHOW : SW_HIDE);
    }
}

void CGlobalSettingsDlg::OnOK() {
    if (m_blankPage && m_blankPage->GetSafeHwnd()) {
        m_hadBlankPage = true;
        m_sensitivity = m_blankPage->Sensitivity();
    }
    if (m_edgeFillView && m_settings.edgeFillTable) {
        if (auto read = Slot<EdgeFillViewFn>(m_settings.edgeFillTable, edgefill_slot::kReadSettings))
            read(m_edgeFillView, &m_settings.edgeFill);
        if (auto close = Slot<EdgeFillViewFn>(m_settings.edgeFillTable, edgefill_slot::kCloseSettings))
            close(m_edgeFillView, &m_settings.edgeFill);
        m_edgeFillView = nullptr;
    }
    if (m_multiImagePage && m_multiImagePage->GetSafeHwnd()) {
        m_multiImagePage->TakeTypedResolutions();
        m_multiImagePage->Store();
        WriteMultiImage(m_settings);
    }
    if (m_punchHolePage && m_punchHolePage->GetSafeHwnd()) {
        m_punchHolePage->Store();
        WritePunchHole(m_settings);
    }
    Close(IDOK);
}

void CGlobalSettingsDlg::OnCancel() { Close(IDCANCEL); }

void CGlobalSettingsDlg::Close(int result) {
    // The output flags go back to what is stored: after Cancel the shared
    // record holds the registry's choice again.
    if (m_multiImagePage && m_multiImagePage->GetSafeHwnd()) {
        m_multiImagePage->StoreFlags();
        ReadMultiImageFlags(m_settings);
    }
    // The edge-fill view is closed without reading it back.
    if (m_edgeFillView && m_settings.edgeFillTable) {
        if (auto close = Slot<EdgeFillViewFn>(m_settings.edgeFillTable, edgefill_slot::kCloseSettings))
            close(m_edgeFillView, &m_settings.edgeFill);
        m_edgeFillView = nullptr;
    }
    for (CDialogBase* page : m_pages)
        if (page && page->GetSafeHwnd())
            DestroyWindow(page->GetSafeHwnd());
    EndDialog(result);
}

#include "install/ui/sub_page.h"

#include <string>

#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/resource.h"

CSubPage::CSubPage(UINT templateId, CInstallApp& app, PageRegistry& registry, HWND& slot, int backId, int exitId)
    : CSkinnedPage(templateId, app), m_registry(registry), m_slot(slot), m_backId(backId), m_exitId(exitId) {
    OnCommand(backId, [this] { ShowInstead(BackTarget()); });
    OnCommand(exitId, [this] { ExitInstaller(); });
}

CSubPage::~CSubPage() { ForgetWindow(); }

void CSubPage::ForgetWindow() {
    if (GetSafeHwnd() && m_slot == GetSafeHwnd())
        m_slot = nullptr;
}

BOOL CSubPage::OnInitDialog() {
    CSkinnedPage::OnInitDialog();
    m_slot = GetSafeHwnd();
    return TRUE;
}

void CSubPage::ShowInstead(HWND page) {
    if (!page || !IsWindow(page))
        page = m_registry.mainWindow;
    if (page)
        ShowWindow(page, SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CSubPage::SetUpBackAndExit(IButton& back, IButton& exit) {
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const LOGFONTA& font = Skin().defaultFont;
    const std::string exitText = ApplyStyledText(exit, texts.Value("SYSTEM", "EXIT"));
    AddTooltip(window, m_exitId, BeforeFirstComma(exitText), font, RGB(0, 0, 0));
    const std::string backText = ApplyStyledText(back, texts.Value("SYSTEM", "BACK"));
    AddTooltip(window, m_backId, backText, font, RGB(0, 0, 0));
    for (IButton* button : {&back, &exit}) {
        button->SetCaption("");
        SetWindowTextA(button->GetSafeHwnd(), "");
    }
}

void CSubPage::ExitInstaller() { m_registry.Notify(IDC_MENU_EXIT); }

bool CSubPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CLOSE) {
        ExitInstaller();
        result = 0;
        return true;
    }
    if (message == WM_DESTROY)
        ForgetWindow();
    return CSkinnedPage::WindowProc(message, wParam, lParam, result);
}

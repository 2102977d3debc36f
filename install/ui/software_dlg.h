// CSoftwareDlg: the installation-type page. Standard, Custom and Compact,
// each opening its installation page; Back to the main menu and Exit.
#pragma once
#include <windows.h>

#include <memory>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/page_registry.h"
#include "install/ui/skinned_page.h"

class CInstallApp;
class CStandardDlg;

class CSoftwareDlg : public CSkinnedPage {
public:
    CSoftwareDlg(CInstallApp& app, PageRegistry& registry);
    ~CSoftwareDlg() override;

    BOOL OnInitDialog() override;

    static constexpr DWORD kOverStandard = 0x4000;
    static constexpr DWORD kOverCustom = 0x4001;
    static constexpr DWORD kOverCompact = 0x4002;

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPointerOverPage() override;

private:
    void LoadSkin();
    void ShowDescription(DWORD identifier);
    void OnType(int type);
    void OnBack();
    void OnExit();

    PageRegistry& m_registry;
    // The installation pages this page opened, by type - 1.
    std::unique_ptr<CStandardDlg> m_pages[3];
    IButton m_standardButton;
    IButton m_customButton;
    IButton m_compactButton;
    IButton m_backButton;
    IButton m_exitButton;
    IStatic m_text;
    IStatic m_description;
};

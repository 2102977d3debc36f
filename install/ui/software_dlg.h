// CSoftwareDlg: the installation-type page. Standard, Custom and Compact,
// each opening its installation page; Back to the main menu and Exit.
#pragma once
#include <windows.h>

#include <memory>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/install_type.h"
#include "install/ui/page_registry.h"
#include "install/ui/sub_page.h"

class CInstallApp;
class CStandardDlg;

class CSoftwareDlg : public CSubPage {
public:
    CSoftwareDlg(CInstallApp& app, PageRegistry& registry);
    ~CSoftwareDlg() override;

    BOOL OnInitDialog() override;

    static constexpr DWORD kOverStandard = 0x4000;
    static constexpr DWORD kOverCustom = 0x4001;
    static constexpr DWORD kOverCompact = 0x4002;

protected:
    void OnPointerOverPage() override;

private:
    void ShowDescription(DWORD identifier);
    void OnType(InstallType type);

    // The installation pages this page opened, by PageIndexOf(type).
    std::unique_ptr<CStandardDlg> m_pages[3];
    IButton m_standardButton;
    IButton m_customButton;
    IButton m_compactButton;
    IButton m_backButton;
    IButton m_exitButton;
    IStatic m_text;
    IStatic m_description;
};

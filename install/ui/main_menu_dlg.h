// CInstallDlg: the installer's main menu page, the first page and the one
// that owns the others' registry. Software, the document reader, Browse CD,
// Documents and Exit, the introduction, the description of the button under
// the pointer, the web link and the language list. Every other page's Exit
// ends up here (IDC_MENU_EXIT), where the user is asked.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/install_type.h"
#include "install/ui/page_registry.h"
#include "install/ui/skinned_page.h"

class CInstallApp;

// Makes the software pages that exist: the installation-type page, or the
// installation page of a type. Null where there is no such page yet.
struct SoftwarePageMakers {
    std::function<std::unique_ptr<CDialogBase>(CInstallApp&, PageRegistry&)> typePage;
    std::function<std::unique_ptr<CDialogBase>(CInstallApp&, PageRegistry&, InstallType type)> installPage;
};

class CInstallDlg : public CSkinnedPage {
public:
    CInstallDlg(CInstallApp& app, SoftwarePageMakers software = {});
    ~CInstallDlg() override;

    BOOL OnInitDialog() override;

    // Notification identifiers sent to the main window.
    static constexpr DWORD kOverSoftware = 0x4000;
    static constexpr DWORD kOverAcrobat = 0x4001;
    static constexpr DWORD kOverBrowseCd = 0x4002;
    static constexpr DWORD kOverDocuments = 0x4003;
    static constexpr DWORD kWebLink = 0x6000;

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPointerOverPage() override;

private:
    void LoadSkin();
    void FillLanguageList();
    std::string Text(const char* section, const char* key);
    void ShowDescription(DWORD identifier);
    void ShowAcrobatStatus();
    bool AcrobatInstalled();
    void OnSoftware();
    void OnAcrobat();
    void OnBrowseCd();
    void OnDocuments();
    void OnExit();
    void OnWebLink();
    void OnLanguageChange();

    PageRegistry m_registry;
    SoftwarePageMakers m_software;
    std::unique_ptr<CDialogBase> m_softwarePage;
    std::unique_ptr<CDialogBase> m_installPages[3];
    std::unique_ptr<CDialogBase> m_documentsPage;

    HWND m_languages = nullptr;
    IButton m_softwareButton;
    IButton m_acrobatButton;
    IButton m_browseButton;
    IButton m_documentsButton;
    IButton m_exitButton;
    IStatic m_webLink;
    IStatic m_description;
    IStatic m_acrobatStatus;
    IStatic m_languageLabel;
    IStatic m_introduction;
    IStatic m_languagePicture;
};

// CDocumentDlg: the documents page. Manual and FAQ each open a document of
// the current language, or a small menu of them when several are listed.
#pragma once
#include <windows.h>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/page_registry.h"
#include "install/ui/sub_page.h"

class CInstallApp;

class CDocumentDlg : public CSubPage {
public:
    CDocumentDlg(CInstallApp& app, PageRegistry& registry);
    ~CDocumentDlg() override;

    BOOL OnInitDialog() override;

    static constexpr DWORD kOverManual = 0x4000;
    static constexpr DWORD kOverFaq = 0x4001;

protected:
    void OnPointerOverPage() override;

private:
    void Notify(DWORD identifier);
    void ShowDescription(DWORD identifier);
    void OpenDocuments(IButton& button, const char* listKey);

    IButton m_manualButton;
    IButton m_faqButton;
    IStatic m_introduction;
    IStatic m_description;
    IButton m_backButton;
    IButton m_exitButton;
};

// CStandardDlg: the installation page of one type (Standard, Custom or
// Compact). The driver entry and the application items of the type with
// their sizes and states, the destination folder, free and needed space, the
// rounded description window, and Install, which runs the set-ups of the
// chosen entries one by one (install_run.h).
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/description_bubble.h"
#include "install/ui/install_run.h"
#include "install/ui/install_type.h"
#include "install/ui/page_registry.h"
#include "install/ui/sub_page.h"

class CInstallApp;

class CStandardDlg : public CSubPage {
public:
    CStandardDlg(CInstallApp& app, PageRegistry& registry, InstallType type);
    ~CStandardDlg() override;

    BOOL OnInitDialog() override;

    // Notifications of the entries.
    static constexpr DWORD kOverDriver = 0x4000;
    static constexpr DWORD kOverFirstItem = 0x4001;
    static constexpr DWORD kOverLastItem = 0x400B; // descriptions for the first eleven items only
    static constexpr DWORD kDriverClicked = 0x6000;
    static constexpr DWORD kItemClicked = 0x6001;
    static constexpr int kDriverEntryId = 0x2000;
    static constexpr int kFirstItemId = 0x2001;

    // The Install button's handler.
    void RunInstallation();

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPointerOverPage() override;
    // Back leads to the installation-type page where the CD offers one.
    HWND BackTarget() override;

private:
    // The check index of an entry.
    static constexpr int kInstalled = 0;
    static constexpr int kUnchecked = 1;
    static constexpr int kToInstall = 2;
    static constexpr int kToInstallDriver = 3;

    std::string Text(const char* key);
    // The type's "OPTION" list is kept upper-cased in the table from the
    // page's start on, as the list's names are looked up by it.
    void UpperCaseOptionList();
    bool ListsApplications();
    void ShowFolder();
    void BuildList();
    // A new check item over the place of `rect`; null when it cannot be made.
    std::unique_ptr<IButton> MakeEntry(int id, const RECT& rect, int kind, DWORD hoverArgument, DWORD clickCommand);
    // An entry's state lives in its check index and in its look: an
    // installed entry is greyed (its normal text colour is its greyed one,
    // which the toggle items compare as well), one still to install never is.
    void MarkInstalled(IButton& entry);
    void MarkNotInstalled(IButton& entry, int checkIndex);
    static bool IsGreyed(const IButton& entry);
    static bool IsChosenForInstallation(const IButton& entry);
    // Runs the entry's set-up; true when it asks for the restart dialog.
    bool InstallEntry(IButton& entry, bool requireValue);
    void DestroyItems();
    void ComputeSizes();
    void ShowDescription(DWORD identifier);
    void HideDescription();
    void OnBrowse();

    InstallType m_type;
    std::string m_section;
    std::unique_ptr<CSetupRun> m_setupRun;

    std::unique_ptr<IButton> m_driver;
    std::map<int, std::unique_ptr<IButton>> m_items;
    double m_needed = -1;
    double m_free = -1;

    DescriptionBubble m_bubble;
    std::string m_descriptionText;

    IStatic m_text;
    IStatic m_neededText;
    IStatic m_freeText;
    IStatic m_scannerText;
    IStatic m_applicationText;
    IStatic m_folderText;
    IButton m_browseButton;
    IButton m_installButton;
    IButton m_backButton;
    IButton m_exitButton;
};

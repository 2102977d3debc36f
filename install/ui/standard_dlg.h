// CStandardDlg: the installation page of one type (Standard, Custom or
// Compact). The driver entry and the application items of the type with
// their sizes and states, the destination folder, free and needed space, the
// rounded description window, and Install, which runs the installation.
#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "install/controls/ibutton.h"
#include "install/controls/istatic.h"
#include "install/ui/page_registry.h"
#include "install/ui/skinned_page.h"

class CInstallApp;

class CStandardDlg : public CSkinnedPage {
public:
    // type: 1 Standard, 2 Custom, 3 Compact.
    CStandardDlg(CInstallApp& app, PageRegistry& registry, int type);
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

private:
    // The check index of an entry.
    static constexpr int kInstalled = 0;
    static constexpr int kUnchecked = 1;
    static constexpr int kToInstall = 2;
    static constexpr int kToInstallDriver = 3;

    std::string Text(const char* key);
    bool ListsApplications();
    void ShowFolder();
    void BuildList();
    // A new check item over the place of `rect`; null when it cannot be made.
    std::unique_ptr<IButton> MakeEntry(int id, const RECT& rect, int kind, DWORD hoverArgument, DWORD clickCommand);
    void SetInstalled(IButton& entry);
    void SetNotInstalled(IButton& entry, int checkIndex);
    static bool Selected(const IButton& entry);
    void DestroyItems();
    void LoadSkin();
    void ComputeSizes();
    void ShowDescription(DWORD identifier);
    void HideDescription();
    void PaintDescription(const DRAWITEMSTRUCT& item);
    void ReadDescriptionColours();
    void OnBrowse();
    void OnBack();
    void OnExit();

    // Installs one entry; true when it asks for the restart dialog.
    bool InstallEntry(IButton& entry, const std::string& discMarker, bool requireValue);
    // Starts the entry's set-up and waits for it as its launch digit says.
    void LaunchSetup(const std::string& expanded, const std::string& program, const std::string& parameters);
    void WaitForCompletionMessage();
    void DrainMessages();
    bool Leaving() const;

    PageRegistry& m_registry;
    int m_type;
    std::string m_section;
    UINT m_completionMessage = 0;

    std::unique_ptr<IButton> m_driver;
    std::map<int, std::unique_ptr<IButton>> m_items;
    double m_needed = -1;
    double m_free = -1;

    struct DescriptionColours {
        COLORREF text = RGB(0, 0, 0);
        COLORREF fill = RGB(255, 255, 255);
        COLORREF border = RGB(0, 0, 0);
        int cornerWidth = 0;
        int cornerHeight = 0;
    } m_colours;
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

// What every page below the main menu does alike: it keeps its window in the
// page registry while it exists, Back shows the page it came from, and Exit
// and a close request send the main menu's Exit command, which asks the user.
#pragma once
#include <windows.h>

#include "install/ui/page_registry.h"
#include "install/ui/skinned_page.h"

class CSubPage : public CSkinnedPage {
public:
    // slot: the registry's place for this page's window.
    CSubPage(UINT templateId, CInstallApp& app, PageRegistry& registry, HWND& slot, int backId, int exitId);
    ~CSubPage() override;

protected:
    BOOL OnInitDialog() override;
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The page Back leads to: the main menu unless a page says otherwise.
    virtual HWND BackTarget() { return m_registry.mainWindow; }
    // Shows the page (the main menu when it is gone) and hides this one, so
    // that the installer never stays without a visible page.
    void ShowInstead(HWND page);
    void ExitInstaller();
    // Back and Exit show their pictures only; their texts become tooltips.
    void SetUpBackAndExit(IButton& back, IButton& exit);

    PageRegistry& m_registry;

private:
    void ForgetWindow();

    HWND& m_slot;
    int m_backId;
    int m_exitId;
};

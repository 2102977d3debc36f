// What every skinned page of the installer does alike: a borderless window
// painted from its background bitmap, moved by dragging anywhere on it,
// with the installer's icon, its controls painted over the background, and
// Enter and Escape doing nothing.
#pragma once
#include <windows.h>

#include <string>

#include "framework/dialog.h"
#include "install/controls/hdib.h"
#include "install/controls/istatic.h"

class CInstallApp;

class CSkinnedPage : public CDialogBase {
public:
    CSkinnedPage(UINT templateId, CInstallApp& app);

    void OnOK() override {}
    void OnCancel() override {}

protected:
    BOOL OnInitDialog() override;
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The folder of the current language's pictures and that of the
    // default language, each with its final backslash.
    std::string CurrentFolder();
    std::string DefaultFolder();
    // The background from the current folder or else the default one; false
    // when it is in neither.
    bool LoadBackground();
    // The pointer moved over the page itself, not over one of its controls.
    virtual void OnPointerOverPage() {}
    // Shows a configured text (styled by its prefix) in the label and
    // repaints it over the background.
    void ShowStyledText(IStatic& label, const std::string& text);
    // Empties the label and repaints it; false when it was empty already.
    bool ClearText(IStatic& label);

    CInstallApp& m_app;
    HDib m_background;

private:
    void PaintBackground(HDC dc);
    HBRUSH WhiteBrush();
    UniqueGdiObject m_whiteBrush;
};

// What every skinned page of the installer does alike: a borderless window
// painted from its background bitmap, moved by dragging anywhere on it,
// with the installer's icon, its controls painted over the background, and
// Enter and Escape doing nothing.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

#include "framework/dialog.h"
#include "install/controls/hdib.h"
#include "install/controls/ibutton.h"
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

    // A button's three face pictures, "<stem>_0.bmp" to "<stem>_2.bmp".
    struct Face {
        IButton& button;
        const char* stem;
    };
    // How a page says that its background is missing: most pages with an
    // error box, the documents page with a warning.
    enum class MissingBackground { Error, Warning };
    // The background (the box when it is missing, and the page goes on
    // without it), then the faces of the buttons from the current folder.
    void LoadSkin(std::initializer_list<Face> faces, MissingBackground missing);
    void LoadBackgroundOrSay(MissingBackground missing);
    static void NameFaces(std::initializer_list<Face> faces);
    // Buttons the page has destroyed are left out.
    void LoadFaces(std::initializer_list<Face> faces);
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

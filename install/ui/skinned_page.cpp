#include "install/ui/skinned_page.h"

#include <windowsx.h>

#include "install/controls/skin_shared.h"
#include "install/controls/subclassed_control.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"

namespace {
BOOL CALLBACK TellPointerOnPage(HWND child, LPARAM) {
    SendMessageA(child, kPointerOnPage, 0, 0);
    return TRUE;
}
} // namespace

CSkinnedPage::CSkinnedPage(UINT templateId, CInstallApp& app) : CDialogBase(templateId), m_app(app) {}

BOOL CSkinnedPage::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HICON icon = m_app.State().programIcon.get();
    if (icon) {
        SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    return TRUE;
}

std::string CSkinnedPage::CurrentFolder() { return m_app.LanguageFolder(m_app.State().languageKey) + "\\"; }

std::string CSkinnedPage::DefaultFolder() {
    return m_app.LanguageFolder(m_app.State().apTable.Value("LANGUAGE", "DEFAULT")) + "\\";
}

bool CSkinnedPage::LoadBackground() {
    return m_background.LoadFile((CurrentFolder() + "BackGround.bmp").c_str()) ||
           m_background.LoadFile((DefaultFolder() + "BackGround.bmp").c_str());
}

void CSkinnedPage::LoadBackgroundOrSay(MissingBackground missing) {
    if (LoadBackground())
        return;
    if (missing == MissingBackground::Error)
        MessageBoxA(GetSafeHwnd(), "Background.bmp not found", "Error", MB_OK | MB_ICONSTOP);
    else
        MessageBoxA(GetSafeHwnd(), "Background.bmp not found", "Warning", MB_OK | MB_ICONWARNING);
}

void CSkinnedPage::NameFaces(std::initializer_list<Face> faces) {
    for (const Face& face : faces)
        for (int i = 0; i < 3; ++i)
            face.button.m_faceNames[i] = std::string(face.stem) + "_" + std::to_string(i) + ".bmp";
}

void CSkinnedPage::LoadFaces(std::initializer_list<Face> faces) {
    const std::string current = CurrentFolder();
    for (const Face& face : faces) {
        if (!face.button.GetSafeHwnd())
            continue;
        face.button.m_imageFolder = current;
        face.button.LoadImages();
    }
}

void CSkinnedPage::LoadSkin(std::initializer_list<Face> faces, MissingBackground missing) {
    LoadBackgroundOrSay(missing);
    NameFaces(faces);
    LoadFaces(faces);
}

void CSkinnedPage::ShowStyledText(IStatic& label, const std::string& text) {
    label.Display(ApplyStyledText(label, text));
    RefreshControl(GetSafeHwnd(), label.GetSafeHwnd());
}

bool CSkinnedPage::ClearText(IStatic& label) {
    if (label.Text().empty())
        return false;
    label.Display("");
    RefreshControl(GetSafeHwnd(), label.GetSafeHwnd());
    return true;
}

HBRUSH CSkinnedPage::WhiteBrush() {
    if (!m_whiteBrush)
        m_whiteBrush.reset(CreateSolidBrush(RGB(255, 255, 255)));
    return static_cast<HBRUSH>(m_whiteBrush.get());
}

void CSkinnedPage::PaintBackground(HDC dc) {
    RECT client;
    GetClientRect(GetSafeHwnd(), &client);
    if (m_background.IsLoaded())
        m_background.Draw(dc, 0, 0, client.right, client.bottom);
    else
        FillRect(dc, &client, WhiteBrush());
}

bool CSkinnedPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(GetSafeHwnd(), &paint);
        PaintBackground(dc);
        EndPaint(GetSafeHwnd(), &paint);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT: // a transparent control asks for what lies beneath it
        PaintBackground(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = TRUE; // the paint covers the whole page
        return true;
    case WM_DRAWITEM:
        result = ReflectDrawItem(lParam);
        return true;
    case WM_CTLCOLORDLG:
        result = reinterpret_cast<LRESULT>(WhiteBrush());
        return true;
    case WM_LBUTTONDOWN:
        // Dragging anywhere on the page moves it, as a caption bar would.
        ReleaseCapture();
        SendMessageA(GetSafeHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        result = 0;
        return true;
    case WM_MOUSEMOVE: {
        // Only where the pointer is now: a move queued before the pointer
        // entered a button must not take that button's description away.
        POINT pointer;
        GetCursorPos(&pointer);
        if (WindowFromPoint(pointer) == GetSafeHwnd()) {
            EnumChildWindows(GetSafeHwnd(), TellPointerOnPage, 0);
            OnPointerOverPage();
        }
        result = 0;
        return true;
    }
    case WM_QUERYDRAGICON:
        result = reinterpret_cast<LRESULT>(m_app.State().programIcon.get());
        return true;
    }
    return false;
}

#include "install/ui/software_dlg.h"

#include <string>

#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/resource.h"
#include "install/ui/standard_dlg.h"

namespace {
constexpr int kStandard = 1005;
constexpr int kCustom = 1006;
constexpr int kBack = 1007;
constexpr int kExit = 1008;
constexpr int kText = 1009;
constexpr int kDescription = 1010;
constexpr int kCompact = 1013;
constexpr int kMainMenuExit = 1005;
} // namespace

CSoftwareDlg::CSoftwareDlg(CInstallApp& app, PageRegistry& registry)
    : CSkinnedPage(IDD_SOFTWARE, app), m_registry(registry), m_standardButton(app.State()),
      m_customButton(app.State()), m_compactButton(app.State()), m_backButton(app.State()),
      m_exitButton(app.State()), m_text(app.State().modelFolder), m_description(app.State().modelFolder) {
    OnCommand(kStandard, [this] { OnType(1); });
    OnCommand(kCustom, [this] { OnType(2); });
    OnCommand(kCompact, [this] { OnType(3); });
    OnCommand(kBack, [this] { OnBack(); });
    OnCommand(kExit, [this] { OnExit(); });
    OnCommandRange(kOverStandard, kOverCompact, [this](UINT id) { ShowDescription(id); });
}

CSoftwareDlg::~CSoftwareDlg() {
    for (auto& page : m_pages)
        page.reset();
    if (GetSafeHwnd() && m_registry.softwarePage == GetSafeHwnd())
        m_registry.softwarePage = nullptr;
}

BOOL CSoftwareDlg::OnInitDialog() {
    CSkinnedPage::OnInitDialog();
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const SkinShared& skin = Skin();
    m_registry.softwarePage = window;
    SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());

    for (IButton* button : {&m_standardButton, &m_customButton, &m_compactButton, &m_backButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_standardButton.Attach(window, kStandard);
    m_customButton.Attach(window, kCustom);
    m_compactButton.Attach(window, kCompact);
    m_backButton.Attach(window, kBack);
    m_exitButton.Attach(window, kExit);
    m_text.Attach(window, kText);
    m_description.Attach(window, kDescription);

    const std::string exitText = ApplyStyledText(m_exitButton, texts.Value("SYSTEM", "EXIT"));
    const std::string back = ApplyStyledText(m_backButton, texts.Value("SYSTEM", "BACK"));
    AddTooltip(window, kExit, BeforeFirstComma(exitText), skin.defaultFont, RGB(0, 0, 0));
    AddTooltip(window, kBack, back, skin.defaultFont, RGB(0, 0, 0));
    for (IButton* button : {&m_backButton, &m_exitButton}) {
        button->SetCaption("");
        SetWindowTextA(button->GetSafeHwnd(), "");
    }

    auto notify = [this](DWORD identifier) { SendMessageA(GetSafeHwnd(), WM_COMMAND, identifier, 0); };
    struct Type {
        IButton& button;
        const char* key;
        DWORD hover;
    } types[] = {{m_standardButton, "STANDARD", kOverStandard},
                 {m_customButton, "CUSTOM", kOverCustom},
                 {m_compactButton, "COMPACT", kOverCompact}};
    for (Type& t : types) {
        t.button.SetCaption(ApplyStyledText(t.button, texts.Value("SOFTWARE", t.key)));
        SetWindowTextA(t.button.GetSafeHwnd(), t.button.Caption().c_str());
        t.button.m_hoverCallback = notify;
        t.button.m_hoverArgument = t.hover;
    }
    if (texts.Value("SOFTWARE", "COMPACT").empty())
        DestroyWindow(m_compactButton.GetSafeHwnd());

    m_text.Display(ApplyStyledText(m_text, texts.Value("SOFTWARE", "STATICTEXT")));
    m_description.Display("");
    LoadSkin();
    return TRUE;
}

void CSoftwareDlg::LoadSkin() {
    if (!LoadBackground())
        MessageBoxA(GetSafeHwnd(), "Background.bmp not found", "Error", MB_OK | MB_ICONSTOP);
    struct Faces {
        IButton& button;
        const char* stem;
    } faces[] = {{m_standardButton, "InstallSTD"}, {m_customButton, "InstallCtm"},
                 {m_compactButton, "InstallCompact"}, {m_backButton, "BackLogo"},
                 {m_exitButton, "ExitLogo"}};
    const std::string current = CurrentFolder();
    for (Faces& f : faces) {
        if (!f.button.GetSafeHwnd())
            continue;
        for (int i = 0; i < 3; ++i)
            f.button.m_faceNames[i] = std::string(f.stem) + "_" + std::to_string(i) + ".bmp";
        f.button.m_imageFolder = current;
        f.button.LoadImages();
    }
}

void CSoftwareDlg::ShowDescription(DWORD identifier) {
    static const char* const keys[] = {"STANDARD TEXT", "CUSTOM TEXT", "COMPACT TEXT"};
    ShowStyledText(m_description, m_app.State().languageTable.Value("SOFTWARE", keys[identifier - kOverStandard]));
}

void CSoftwareDlg::OnPointerOverPage() { ClearText(m_description); }

void CSoftwareDlg::OnType(int type) {
    m_registry.installType = type;
    HWND existing = m_registry.InstallPage(type);
    if (!existing || !IsWindow(existing)) {
        auto page = std::make_unique<CStandardDlg>(m_app, m_registry, type);
        if (!page->Create())
            return;
        m_pages[type - 1] = std::move(page);
        existing = m_registry.InstallPage(type);
    }
    ShowWindow(existing, SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CSoftwareDlg::OnBack() {
    if (m_registry.mainWindow)
        ShowWindow(m_registry.mainWindow, SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CSoftwareDlg::OnExit() {
    if (m_registry.mainWindow)
        SendMessageA(m_registry.mainWindow, WM_COMMAND, kMainMenuExit, 0);
}

bool CSoftwareDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CLOSE) {
        OnExit();
        result = 0;
        return true;
    }
    if (message == WM_DESTROY && m_registry.softwarePage == GetSafeHwnd())
        m_registry.softwarePage = nullptr;
    return CSkinnedPage::WindowProc(message, wParam, lParam, result);
}

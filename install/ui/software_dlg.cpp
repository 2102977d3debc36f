#include "install/ui/software_dlg.h"

#include <string>

#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/resource.h"
#include "install/ui/standard_dlg.h"

CSoftwareDlg::CSoftwareDlg(CInstallApp& app, PageRegistry& registry)
    : CSubPage(IDD_SOFTWARE, app, registry, registry.softwarePage, IDC_TYPE_BACK, IDC_TYPE_EXIT),
      m_standardButton(app.State()),
      m_customButton(app.State()), m_compactButton(app.State()), m_backButton(app.State()),
      m_exitButton(app.State()), m_text(app.State().modelFolder), m_description(app.State().modelFolder) {
    OnCommand(IDC_TYPE_STANDARD, [this] { OnType(InstallType::Standard); });
    OnCommand(IDC_TYPE_CUSTOM, [this] { OnType(InstallType::Custom); });
    OnCommand(IDC_TYPE_COMPACT, [this] { OnType(InstallType::Compact); });
    OnCommandRange(kOverStandard, kOverCompact, [this](UINT id) { ShowDescription(id); });
}

CSoftwareDlg::~CSoftwareDlg() {
    for (auto& page : m_pages)
        page.reset();
}

BOOL CSoftwareDlg::OnInitDialog() {
    CSubPage::OnInitDialog();
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const SkinShared& skin = Skin();
    SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());

    for (IButton* button : {&m_standardButton, &m_customButton, &m_compactButton, &m_backButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_standardButton.Attach(window, IDC_TYPE_STANDARD);
    m_customButton.Attach(window, IDC_TYPE_CUSTOM);
    m_compactButton.Attach(window, IDC_TYPE_COMPACT);
    m_backButton.Attach(window, IDC_TYPE_BACK);
    m_exitButton.Attach(window, IDC_TYPE_EXIT);
    m_text.Attach(window, IDC_TYPE_TEXT);
    m_description.Attach(window, IDC_TYPE_DESCRIPTION);

    SetUpBackAndExit(m_backButton, m_exitButton);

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
    LoadSkin({{m_standardButton, "InstallSTD"}, {m_customButton, "InstallCtm"}, {m_compactButton, "InstallCompact"},
              {m_backButton, "BackLogo"}, {m_exitButton, "ExitLogo"}},
             MissingBackground::Error);
    return TRUE;
}

void CSoftwareDlg::ShowDescription(DWORD identifier) {
    static const char* const keys[] = {"STANDARD TEXT", "CUSTOM TEXT", "COMPACT TEXT"};
    ShowStyledText(m_description, m_app.State().languageTable.Value("SOFTWARE", keys[identifier - kOverStandard]));
}

void CSoftwareDlg::OnPointerOverPage() { ClearText(m_description); }

void CSoftwareDlg::OnType(InstallType type) {
    m_registry.installType = type;
    HWND existing = m_registry.InstallPage(type);
    if (!existing || !IsWindow(existing)) {
        auto page = std::make_unique<CStandardDlg>(m_app, m_registry, type);
        if (!page->Create())
            return;
        m_pages[PageIndexOf(type)] = std::move(page);
        existing = m_registry.InstallPage(type);
    }
    ShowInstead(existing);
}

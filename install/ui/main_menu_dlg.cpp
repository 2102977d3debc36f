#include "install/ui/main_menu_dlg.h"

#include <cstdio>
#include <cstdlib>

#include "framework/paths.h"
#include "framework/shell_start.h"
#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/document_dlg.h"
#include "install/ui/resource.h"
#include "install/ui/software_route.h"

namespace {
// The longest program path the reader's installer may have.
constexpr size_t kProgramPathChars = 259;

std::string FourDigitKey(LRESULT number) {
    char key[16];
    snprintf(key, sizeof(key), "%.4d", static_cast<int>(number));
    return key;
}
} // namespace

CInstallDlg::CInstallDlg(CInstallApp& app, SoftwarePageMakers software)
    : CSkinnedPage(IDD_MAIN_MENU, app), m_software(std::move(software)), m_softwareButton(app.State()),
      m_acrobatButton(app.State()), m_browseButton(app.State()), m_documentsButton(app.State()),
      m_exitButton(app.State()), m_webLink(app.State().modelFolder), m_description(app.State().modelFolder),
      m_acrobatStatus(app.State().modelFolder), m_languageLabel(app.State().modelFolder),
      m_introduction(app.State().modelFolder), m_languagePicture(app.State().modelFolder) {
    m_registry.completionMessage = RegisterWindowMessageA("BrevantInstallation");
    OnCommand(IDC_MENU_SOFTWARE, [this] { OnSoftware(); });
    OnCommand(IDC_MENU_ACROBAT, [this] { OnAcrobat(); });
    OnCommand(IDC_MENU_BROWSECD, [this] { OnBrowseCd(); });
    OnCommand(IDC_MENU_DOCUMENTS, [this] { OnDocuments(); });
    OnCommand(IDC_MENU_EXIT, [this] { OnExit(); });
    OnCommandRange(kOverSoftware, kOverDocuments, [this](UINT id) { ShowDescription(id); });
    OnCommand(kWebLink, [this] { OnWebLink(); });
    OnControl(IDC_MENU_LANGUAGES, CBN_SELCHANGE, [this] { OnLanguageChange(); });
}

CInstallDlg::~CInstallDlg() { m_registry.DestroyPages(); }

std::string CInstallDlg::Text(const char* section, const char* key) {
    return m_app.State().languageTable.Value(section, key);
}

BOOL CInstallDlg::OnInitDialog() {
    CSkinnedPage::OnInitDialog();
    InstallerState& s = m_app.State();
    HWND window = GetSafeHwnd();
    SkinShared& skin = Skin();
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (!font || !GetObjectA(font, sizeof(skin.defaultFont), &skin.defaultFont))
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(skin.defaultFont), &skin.defaultFont);
    m_registry.mainWindow = window;

    for (IButton* button : {&m_softwareButton, &m_acrobatButton, &m_browseButton, &m_documentsButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_softwareButton.Attach(window, IDC_MENU_SOFTWARE);
    m_acrobatButton.Attach(window, IDC_MENU_ACROBAT);
    m_browseButton.Attach(window, IDC_MENU_BROWSECD);
    m_documentsButton.Attach(window, IDC_MENU_DOCUMENTS);
    m_exitButton.Attach(window, IDC_MENU_EXIT);
    // The statics were made before the default font was known.
    for (IStatic* label : {&m_webLink, &m_description, &m_acrobatStatus, &m_languageLabel, &m_introduction,
                           &m_languagePicture})
        label->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_webLink.Attach(window, IDC_MENU_WWW);
    m_description.Attach(window, IDC_MENU_DESCRIPTION);
    m_acrobatStatus.Attach(window, IDC_MENU_ACROBAT_STATUS);
    m_languageLabel.Attach(window, IDC_MENU_LANGUAGE_LABEL);
    m_introduction.Attach(window, IDC_MENU_INTRODUCTION);
    m_languagePicture.Attach(window, IDC_MENU_LANGUAGE_PICTURE);
    m_languages = GetDlgItem(IDC_MENU_LANGUAGES);

    BuildStyleTable(skin.styles, s.modelTable, skin.defaultFont);
    FillLanguageList();

    IniTable& texts = s.languageTable;
    for (const auto& [section, key] : {std::pair{"SYSTEM", "TITLE"}, {"INSTALL", "STATICTEXT"},
                                       {"DOCUMENT", "MANUAL TEXT"}, {"REBOOT", "CAPTION"},
                                       {"STANDARD", "DEVICE"}, {"CUSTOM", "DEVICE"}, {"COMPACT", "DEVICE"}})
        m_app.SubstituteModelNames(texts.Value(section, key));
    SetWindowTextA(window, Text("SYSTEM", "TITLE").c_str());

    auto caption = [](IButton& button, const std::string& text) {
        button.SetCaption(ApplyStyledText(button, text));
        SetWindowTextA(button.GetSafeHwnd(), button.Caption().c_str());
    };
    auto notify = [this](DWORD identifier) { m_registry.Notify(identifier); };
    caption(m_softwareButton, Text("INSTALL", "SOFTWARE"));
    m_softwareButton.m_hoverCallback = notify;
    m_softwareButton.m_hoverArgument = kOverSoftware;

    const std::string acrobat = Text("INSTALL", "ACROBAT");
    if (Text("INSTALL", "ACROBAT EXE").empty()) {
        // Greyed out in style 8 whatever style the caption names; a caption
        // without a comma is kept whole rather than shown as the prefix.
        size_t comma = acrobat.find(',');
        caption(m_acrobatButton, comma == std::string::npos ? "$8," + acrobat : "$8" + acrobat.substr(comma));
    } else {
        caption(m_acrobatButton, acrobat);
        m_acrobatButton.m_hoverCallback = notify;
        m_acrobatButton.m_hoverArgument = kOverAcrobat;
    }
    ShowAcrobatStatus();

    caption(m_browseButton, Text("INSTALL", "BROWSECD"));
    m_browseButton.m_hoverCallback = notify;
    m_browseButton.m_hoverArgument = kOverBrowseCd;
    caption(m_documentsButton, Text("INSTALL", "DOCUMENTS"));
    m_documentsButton.m_hoverCallback = notify;
    m_documentsButton.m_hoverArgument = kOverDocuments;

    m_webLink.Display(ApplyStyledText(m_webLink, Text("INSTALL", "WWW")));
    m_webLink.m_kind = IStatic::kLink;
    m_webLink.m_linkData = kWebLink;
    m_webLink.m_linkCallback = notify;

    const std::string exitText = ApplyStyledText(m_exitButton, Text("SYSTEM", "EXIT"));
    AddTooltip(window, IDC_MENU_EXIT, BeforeFirstComma(exitText), skin.defaultFont, RGB(0, 0, 0));
    m_exitButton.SetCaption("");
    SetWindowTextA(m_exitButton.GetSafeHwnd(), "");

    const std::string pictureTip = ApplyStyledText(m_languagePicture, Text("INSTALL", "LANGUAGE ICON"));
    AddTooltip(window, IDC_MENU_LANGUAGE_PICTURE, pictureTip, skin.defaultFont, RGB(0, 0, 0));
    m_languagePicture.Display("");

    m_description.Display("");
    m_introduction.Display(ApplyStyledText(m_introduction, Text("INSTALL", "STATICTEXT")));
    m_languageLabel.Display(ApplyStyledText(m_languageLabel, Text("INSTALL", "LANGUAGE")));

    if (s.apTable.KeyCount("LANGUAGE") < 3) {
        for (HWND control : {m_languageLabel.GetSafeHwnd(), m_languages, m_languagePicture.GetSafeHwnd()})
            ShowWindow(control, SW_HIDE);
    }
    ShowWindow(m_acrobatStatus.GetSafeHwnd(), SW_HIDE);
    LoadSkin();
    for (HWND control : {m_languageLabel.GetSafeHwnd(), m_introduction.GetSafeHwnd(), m_webLink.GetSafeHwnd()})
        RefreshControl(window, control);
    return TRUE;
}

void CInstallDlg::LoadSkin() {
    const std::string current = CurrentFolder();
    const std::string fallback = DefaultFolder();
    LoadBackgroundOrSay(MissingBackground::Error);
    const std::initializer_list<Face> faces = {{m_softwareButton, "installSW"},
                                               {m_acrobatButton, "InstallAcrobat"},
                                               {m_browseButton, "BrowseCD"},
                                               {m_documentsButton, "ViewDoc"},
                                               {m_exitButton, "ExitLogo"}};
    NameFaces(faces);
    // Without a reader to install its button shows a picture of its own, or nothing.
    if (Text("INSTALL", "ACROBAT EXE").empty()) {
        if (FileExists((fallback + "InstallAcrobat_3.bmp").c_str())) {
            m_acrobatButton.m_faceNames[0] = "InstallAcrobat_3.bmp";
            EnableWindow(m_acrobatButton.GetSafeHwnd(), FALSE);
        } else {
            ShowWindow(m_acrobatButton.GetSafeHwnd(), SW_HIDE);
        }
    }
    LoadFaces(faces);
    if (!m_languagePicture.m_picture.LoadFile((current + "Languages.bmp").c_str()) &&
        !m_languagePicture.m_picture.LoadFile((fallback + "Languages.bmp").c_str()))
        MessageBoxA(GetSafeHwnd(), "The picture of the language list (Languages.bmp) was not found on the CD.",
                    "Error", MB_OK | MB_ICONWARNING);
    m_languagePicture.m_kind = IStatic::kPicture;
}

void CInstallDlg::FillLanguageList() {
    InstallerState& s = m_app.State();
    SendMessageA(m_languages, CB_RESETCONTENT, 0, 0);
    for (const auto& entry : s.apTable.GetSection("LANGUAGE")) {
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, entry.first.c_str(), -1, "DEFAULT", -1) ==
            CSTR_EQUAL)
            continue;
        const std::string& name = s.languageTable.Value("LANGUAGE", entry.first);
        AddComboItem(IDC_MENU_LANGUAGES, name.c_str(), atoi(entry.first.c_str()));
    }
    SelectComboItemByData(IDC_MENU_LANGUAGES, atoi(s.languageKey.c_str()));
}

bool CInstallDlg::AcrobatInstalled() {
    std::string spec = Text("INSTALL", "ACROBAT EXE");
    m_app.ExpandInstallSpec(spec);
    return CheckInstallMark(spec, false, kMarkTest) == 0;
}

void CInstallDlg::ShowAcrobatStatus() {
    m_acrobatStatus.Display(AcrobatInstalled() ? ApplyStyledText(m_acrobatStatus, Text("INSTALL", "ACROBAT INSTALLED TEXT"))
                                               : std::string());
}

void CInstallDlg::ShowDescription(DWORD identifier) {
    static const char* const keys[] = {"SOFTWARE TEXT", "ACROBAT TEXT", "BROWSECD TEXT", "DOCUMENTS TEXT"};
    ShowStyledText(m_description, Text("INSTALL", keys[identifier - kOverSoftware]));
    if (identifier == kOverAcrobat) {
        ShowWindow(m_acrobatStatus.GetSafeHwnd(), SW_SHOW);
        RefreshControl(GetSafeHwnd(), m_acrobatStatus.GetSafeHwnd());
    }
}

void CInstallDlg::OnPointerOverPage() {
    if (ClearText(m_description))
        ShowWindow(m_acrobatStatus.GetSafeHwnd(), SW_HIDE);
}

void CInstallDlg::OnWebLink() {
    ShellStart start;
    start.file = m_webLink.Text().c_str();
    start.show = SW_SHOWMAXIMIZED;
    StartThroughShell(start);
}

void CInstallDlg::OnSoftware() {
    InstallerState& s = m_app.State();
    if (m_registry.softwarePage && IsWindow(m_registry.softwarePage)) {
        ShowWindow(m_registry.softwarePage, SW_SHOW);
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        return;
    }
    SoftwareRoute route =
        ChooseSoftwareRoute(s.languageTable.Value("STANDARD", "OPTION"), s.languageTable.Value("CUSTOM", "OPTION"));
    std::unique_ptr<CDialogBase>* slot = nullptr;
    std::unique_ptr<CDialogBase> page;
    if (route.typePage) {
        if (m_software.typePage)
            page = m_software.typePage(m_app, m_registry);
        slot = &m_softwarePage;
    } else {
        m_registry.installType = route.installType;
        if (m_software.installPage)
            page = m_software.installPage(m_app, m_registry, route.installType);
        slot = &m_installPages[PageIndexOf(route.installType)];
    }
    // Until the software pages exist the menu stays as it is.
    if (!page || !page->Create())
        return;
    *slot = std::move(page);
    ShowWindow((*slot)->GetSafeHwnd(), SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CInstallDlg::OnAcrobat() {
    InstallerState& s = m_app.State();
    HWND window = GetSafeHwnd();
    ShowWindow(window, SW_MINIMIZE);
    EnableWindow(window, FALSE);
    std::string spec = Text("INSTALL", "ACROBAT EXE");
    std::string program = m_app.ExpandInstallSpec(spec);
    TrimText(program);
    program = s.programFolder + program;
    std::string parameters = AfterLastComma(spec);
    TrimText(parameters);
    ShellStart start;
    start.verb = "open";
    start.file = program.c_str();
    start.parameters = parameters.c_str();
    start.wantProcess = true;
    // A longer path is not cut to fit: that would start another program.
    ShellStartResult started;
    if (program.size() <= kProgramPathChars)
        started = StartThroughShell(start);
    if (!started.started) {
        MessageBoxA(window, "Execute can't run", "ERROR", MB_OK);
    } else if (started.process) {
        DWORD exitCode = 0;
        WaitForProcessEndPumping(started.process, exitCode);
    }
    ShowAcrobatStatus();
    EnableWindow(window, TRUE);
    ShowWindow(window, SW_SHOWNORMAL);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(window);
}

void CInstallDlg::OnBrowseCd() {
    ShellStart start;
    start.verb = "open";
    start.file = m_app.State().programFolder.c_str();
    StartThroughShell(start);
}

void CInstallDlg::OnDocuments() {
    if (!m_registry.documentsPage || !IsWindow(m_registry.documentsPage)) {
        m_documentsPage = std::make_unique<CDocumentDlg>(m_app, m_registry);
        if (!m_documentsPage->Create()) {
            m_documentsPage.reset();
            return;
        }
    }
    ShowWindow(m_registry.documentsPage, SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CInstallDlg::OnExit() {
    HWND window = GetSafeHwnd();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(window);
    m_registry.waitingForCompletion = false;
    if (MessageBoxA(window, AfterFirstComma(Text("SYSTEM", "EXIT")).c_str(), Text("SYSTEM", "TITLE").c_str(),
                    MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    if (m_registry.mainWindow)
        ShowWindow(window, SW_HIDE);
    m_app.EndMenuLoop(kExitLeave);
}

void CInstallDlg::OnLanguageChange() {
    InstallerState& s = m_app.State();
    const LPARAM language = SelectedComboItemData(IDC_MENU_LANGUAGES);
    if (language == -1)
        return;
    const std::string key = FourDigitKey(language);
    if (key == s.languageKey)
        return;
    m_registry.DestroyPages();
    s.languageKey = key;
    ShowWindow(GetSafeHwnd(), SW_HIDE);
    m_app.EndMenuLoop(kExitRebuild);
}

bool CInstallDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_CLOSE) { // a close request asks as Exit does
        OnExit();
        result = 0;
        return true;
    }
    if (message == WM_DESTROY)
        m_registry.DestroyPages();
    return CSkinnedPage::WindowProc(message, wParam, lParam, result);
}

#include "install/ui/standard_dlg.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/browse_dlg.h"
#include "framework/handles.h"
#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/core/space_text.h"
#include "install/ui/complete_dlg.h"
#include "install/ui/resource.h"

namespace {
// The program's name, the caption of the list's configuration errors.
const char kProgramName[] = "install";

RECT PlaceOf(HWND page, int id) {
    RECT rect = {};
    HWND control = GetDlgItem(page, id);
    if (control) {
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

std::string ListError(const char* format, const std::string& section, const std::string& item) {
    std::vector<char> text(format ? strlen(format) + section.size() + item.size() + 1 : 1);
    snprintf(text.data(), text.size(), format, section.c_str(), item.c_str());
    return text.data();
}
} // namespace

CStandardDlg::CStandardDlg(CInstallApp& app, PageRegistry& registry, InstallType type)
    : CSubPage(IDD_STANDARD, app, registry, registry.InstallPage(type), IDC_INSTALL_BACK, IDC_INSTALL_EXIT),
      m_type(type == InstallType::Custom || type == InstallType::Compact ? type : InstallType::Standard),
      m_section(SectionOf(m_type)), m_text(app.State().modelFolder), m_neededText(app.State().modelFolder),
      m_freeText(app.State().modelFolder), m_scannerText(app.State().modelFolder),
      m_applicationText(app.State().modelFolder), m_folderText(app.State().modelFolder),
      m_browseButton(app.State()), m_installButton(app.State()), m_backButton(app.State()),
      m_exitButton(app.State()) {
    OnCommand(IDC_INSTALL_RUN, [this] { RunInstallation(); });
    OnCommand(IDC_INSTALL_BROWSE, [this] { OnBrowse(); });
    OnCommandRange(kOverDriver, kOverLastItem, [this](UINT id) { ShowDescription(id); });
    OnCommand(kDriverClicked, [this] {
        if (m_type != InstallType::Standard && m_driver)
            RefreshControl(GetSafeHwnd(), m_driver->GetSafeHwnd());
    });
    OnCommand(kItemClicked, [this] { ComputeSizes(); });
}

CStandardDlg::~CStandardDlg() { DestroyItems(); }

std::string CStandardDlg::Text(const char* key) { return m_app.State().languageTable.Value(m_section, key); }

void CStandardDlg::UpperCaseOptionList() {
    std::string& option = m_app.State().languageTable.Value(m_section, "OPTION");
    option = ToUpperMultiByte(option);
}

bool CStandardDlg::ListsApplications() {
    const std::string option = Text("OPTION");
    return !option.empty() && option != "NONE";
}

BOOL CStandardDlg::OnInitDialog() {
    CSubPage::OnInitDialog();
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const SkinShared& skin = Skin();
    m_setupRun = std::make_unique<CSetupRun>(m_app, m_registry, window);
    UpperCaseOptionList();
    SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());

    for (IButton* button : {&m_browseButton, &m_installButton, &m_backButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_browseButton.Attach(window, IDC_INSTALL_BROWSE);
    m_installButton.Attach(window, IDC_INSTALL_RUN);
    m_backButton.Attach(window, IDC_INSTALL_BACK);
    m_exitButton.Attach(window, IDC_INSTALL_EXIT);
    m_text.Attach(window, IDC_INSTALL_TEXT);
    m_neededText.Attach(window, IDC_INSTALL_NEEDED);
    m_freeText.Attach(window, IDC_INSTALL_FREE);
    m_scannerText.Attach(window, IDC_INSTALL_SCANNER_TEXT);
    m_applicationText.Attach(window, IDC_INSTALL_APPLICATION_TEXT);
    m_folderText.Attach(window, IDC_INSTALL_FOLDER);

    SetUpBackAndExit(m_backButton, m_exitButton);
    const std::string browse = ApplyStyledText(m_browseButton, Text("BROWSE"));
    AddTooltip(window, IDC_INSTALL_BROWSE, browse, skin.defaultFont, RGB(0, 0, 0));
    m_browseButton.SetCaption("");
    SetWindowTextA(m_browseButton.GetSafeHwnd(), "");
    m_installButton.SetCaption(ApplyStyledText(m_installButton, Text("INSTALL")));
    SetWindowTextA(m_installButton.GetSafeHwnd(), m_installButton.Caption().c_str());
    AddTooltip(window, IDC_INSTALL_RUN, Text("INSTALL TEXT"), skin.defaultFont, RGB(0, 0, 0));

    m_scannerText.Display(ApplyStyledText(m_scannerText, Text("SCANNER TEXT")));
    m_applicationText.Display("");
    if (m_type != InstallType::Compact && ListsApplications())
        m_applicationText.Display(ApplyStyledText(m_applicationText, Text("APPLICATION TEXT")));
    m_text.Display(ApplyStyledText(m_text, Text("STATICTEXT")));
    ShowFolder();
    BuildList();
    LoadSkin({{m_browseButton, "BrowseIcon"}, {m_installButton, "Install"}, {m_backButton, "BackLogo"},
              {m_exitButton, "ExitLogo"}},
             MissingBackground::Error);
    ComputeSizes();
    m_bubble.ReadColours(Text("DESCRIPTION WINDOW"));
    m_bubble.Shape(GetDlgItem(IDC_INSTALL_DESCRIPTION));
    return TRUE;
}

void CStandardDlg::RunInstallation() {
    InstallerState& s = m_app.State();
    IniTable& texts = s.languageTable;
    HWND page = GetSafeHwnd();
    const std::string title = texts.Value("SYSTEM", "TITLE");
    m_registry.waitingForCompletion = false;
    if (!(m_free > m_needed)) {
        MessageBoxA(page, Text("DISKNOTENOUGH").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        ComputeSizes();
        return;
    }
    int installed = 0, selected = 0;
    for (auto& [index, item] : m_items) {
        if (item->m_checkIndex == kInstalled)
            ++installed;
        else if (item->m_checkIndex > kUnchecked)
            ++selected;
    }
    bool restart = false;
    for (auto& [index, item] : m_items) {
        if (m_setupRun->Leaving())
            break;
        if (IsChosenForInstallation(*item) && InstallEntry(*item, false))
            restart = true;
    }
    // The driver counts as installed by its state, not by its size: a size
    // that is missing from AP.INI must not pass the driver off as installed.
    const bool driverInstalled = !m_driver || m_driver->m_checkIndex == kInstalled;
    if (!driverInstalled && !m_setupRun->Leaving()) {
        bool install = true;
        if (m_type != InstallType::Compact && ListsApplications() && installed == 0 && selected == 0)
            install = MessageBoxA(page, Text("MESSAGE A").c_str(), title.c_str(), MB_OKCANCEL | MB_ICONWARNING) !=
                      IDCANCEL;
        if (install && !s.apTable.Value("DEVICE", "INSTALL").empty() && InstallEntry(*m_driver, true))
            restart = true;
    } else if (driverInstalled) {
        const int count = static_cast<int>(m_items.size());
        if (installed == count)
            MessageBoxA(page, Text("ALL INSTALLED").c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
        else if (installed == 0 && selected == 0)
            MessageBoxA(page, Text("MESSAGE B").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        else if (installed > 0 && selected == 0)
            MessageBoxA(page, Text("MESSAGE C").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    }
    if (restart && !m_setupRun->Leaving()) {
        CCompleteDlg complete(m_app, page);
        // After "restart now" the system is going down: the installer leaves
        // its menu at once, without asking again.
        if (complete.DoModal() == CCompleteDlg::kRestartNow)
            m_app.EndMenuLoop(kExitLeave);
    }
    if (!m_setupRun->Leaving())
        ComputeSizes();
}

bool CStandardDlg::InstallEntry(IButton& entry, bool requireValue) {
    const CSetupRun::Outcome outcome = m_setupRun->Run(entry.m_ownerText, requireValue);
    if (outcome.installed) {
        MarkInstalled(entry);
        RefreshControl(GetSafeHwnd(), entry.GetSafeHwnd());
    }
    return outcome.restart;
}

void CStandardDlg::ShowFolder() {
    const std::string text = ApplyStyledText(m_folderText, Text("FOLDER"));
    m_folderText.SetText(text);
    const size_t at = text.find("%1");
    if (at == std::string::npos) {
        MessageBoxA(GetSafeHwnd(), "[STANDARD] Folder error", "Error", MB_OK | MB_ICONERROR);
        SetWindowTextA(m_folderText.GetSafeHwnd(), text.c_str());
    } else {
        m_folderText.Display(text.substr(0, at) + m_app.State().installPath + text.substr(at + 2));
    }
    RefreshControl(GetSafeHwnd(), m_folderText.GetSafeHwnd());
}

std::unique_ptr<IButton> CStandardDlg::MakeEntry(int id, const RECT& rect, int kind, DWORD hoverArgument,
                                                 DWORD clickCommand) {
    HWND page = GetSafeHwnd();
    HWND control = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, page,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                   nullptr);
    if (!control)
        return nullptr;
    auto entry = std::make_unique<IButton>(m_app.State());
    entry->m_styles = DefaultStyleBlock(Skin().defaultFont);
    entry->Attach(page, id);
    entry->m_kind = kind;
    entry->m_hoverArgument = hoverArgument;
    entry->m_hoverCallback = [page](DWORD argument) { SendMessageA(page, WM_COMMAND, argument, 0); };
    entry->m_clickCallback = [page, clickCommand] { SendMessageA(page, WM_COMMAND, clickCommand, 0); };
    entry->m_imageFolder = m_app.LanguageFolder(m_app.State().languageKey) + "\\";
    return entry;
}

void CStandardDlg::MarkInstalled(IButton& entry) {
    entry.m_styles.entries[0].colour = entry.m_styles.entries[3].colour;
    entry.m_checkIndex = kInstalled;
    entry.m_ownerValue = 0;
}

void CStandardDlg::MarkNotInstalled(IButton& entry, int checkIndex) {
    // Greyed by chance (the CD gave both colours alike): one step apart
    // tells the states apart.
    if (IsGreyed(entry))
        entry.m_styles.entries[3].colour -= 1;
    entry.m_checkIndex = checkIndex;
}

bool CStandardDlg::IsGreyed(const IButton& entry) {
    return entry.m_styles.entries[0].colour == entry.m_styles.entries[3].colour;
}

bool CStandardDlg::IsChosenForInstallation(const IButton& entry) {
    return entry.m_checkIndex > kUnchecked && !IsGreyed(entry);
}

void CStandardDlg::BuildList() {
    InstallerState& s = m_app.State();
    HWND page = GetSafeHwnd();
    // The driver entry, once.
    if (!m_driver) {
        const RECT place = PlaceOf(page, IDC_INSTALL_DRIVER_PLACE);
        ShowWindow(GetDlgItem(IDC_INSTALL_DRIVER_PLACE), SW_HIDE);
        m_driver = MakeEntry(kDriverEntryId, place, m_type == InstallType::Custom ? IButton::kToggle : IButton::kCheck, kOverDriver,
                             kDriverClicked);
        if (m_driver) {
            const std::string device = ApplyStyledText(*m_driver, Text("DEVICE"));
            m_driver->SetCaption(BeforeFirstComma(device));
            SetWindowTextA(m_driver->GetSafeHwnd(), m_driver->Caption().c_str());
            m_driver->m_ownerValue = atoi(s.apTable.Value("DEVICE", "SIZES").c_str());
            m_driver->m_ownerText = s.apTable.Value("DEVICE", "INSTALL");
            m_driver->LoadImages();
            std::string spec = m_driver->m_ownerText;
            m_app.ExpandInstallSpec(spec);
            if (CheckInstallMark(spec, false, kMarkTestValue) == 0)
                MarkInstalled(*m_driver);
            else
                MarkNotInstalled(*m_driver, m_type == InstallType::Custom ? kToInstallDriver : kToInstall);
            ShowWindow(m_driver->GetSafeHwnd(), SW_SHOW);
            RefreshControl(page, m_driver->GetSafeHwnd());
        }
    }
    if (!ListsApplications())
        return;
    const RECT first = PlaceOf(page, IDC_INSTALL_FIRST_ITEM_PLACE);
    const int height = first.bottom - first.top;
    std::string option = Text("OPTION");
    std::vector<std::string> names;
    for (size_t start = 0;;) {
        const size_t comma = option.find(',', start);
        std::string name = option.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        TrimText(name);
        names.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    for (size_t n = 0; n < names.size(); ++n) {
        const std::string& name = names[n];
        const std::string value = Text(name.c_str());
        if (value.empty()) {
            MessageBoxA(page, ListError("[%s]%s not found in Language.ini", m_section, name).c_str(), kProgramName,
                        MB_OK);
            return;
        }
        const std::string spec = s.apTable.Value("APPLICATION", name);
        if (spec.empty()) {
            MessageBoxA(page, ListError("[%s]%s not found in ap.ini", "APPLICATION", name).c_str(), kProgramName,
                        MB_OK);
            return;
        }
        RECT place = first;
        OffsetRect(&place, 0, static_cast<int>(n) * height);
        const int id = kFirstItemId + static_cast<int>(n);
        const DWORD hover = kOverFirstItem + static_cast<DWORD>(n);
        // The kind follows from the flag, read from the text first.
        StyleBlock styles = DefaultStyleBlock(Skin().defaultFont);
        std::string text = ApplyStyledText(styles, value, Skin().styles);
        int flag = 0;
        if (m_type == InstallType::Custom && BeforeFirstComma(text).size() == 1 && text.find(',') != std::string::npos) {
            flag = atoi(BeforeFirstComma(text).c_str());
            text = AfterFirstComma(text);
        }
        const int kind = m_type == InstallType::Custom && flag != 1 ? IButton::kToggle : IButton::kCheck;
        std::unique_ptr<IButton> item = MakeEntry(id, place, kind, hover, kItemClicked);
        if (!item)
            return;
        item->m_styles = styles;
        std::string label = BeforeFirstComma(text);
        m_app.SubstituteModelNames(label);
        item->SetCaption(label);
        SetWindowTextA(item->GetSafeHwnd(), item->Caption().c_str());
        item->m_ownerValue = atoi(s.apTable.Value("APPLICATION", name + " SIZES").c_str());
        item->m_ownerText = spec;
        item->LoadImages();
        std::string expanded = spec;
        m_app.ExpandInstallSpec(expanded);
        if (CheckInstallMark(expanded, false, kMarkTest) == 0)
            MarkInstalled(*item);
        else
            MarkNotInstalled(*item, kToInstall);
        ShowWindow(item->GetSafeHwnd(), SW_SHOW);
        RefreshControl(page, item->GetSafeHwnd());
        m_items[static_cast<int>(n)] = std::move(item);
    }
}

void CStandardDlg::DestroyItems() {
    for (auto& [index, item] : m_items) {
        HWND control = item->GetSafeHwnd();
        item.reset();
        if (control && IsWindow(control))
            DestroyWindow(control);
    }
    m_items.clear();
}

void CStandardDlg::ComputeSizes() {
    const std::string& path = m_app.State().installPath;
    const char letter = path.empty() ? ' ' : path[0];
    const double free = FreeMegabytes(std::string(1, letter) + ":");
    HWND page = GetSafeHwnd();
    if (free != m_free) {
        std::string text = ApplyStyledText(m_freeText, Text("DISKSPACE"));
        m_free = free;
        if (!HasSpacePlaceholder(text)) {
            MessageBoxA(page, "[STANDARD] DiskSpace error", "Error", MB_OK | MB_ICONERROR);
            text += "%1";
        }
        m_freeText.Display(FormatFreeSpace(text, letter, free));
        RefreshControl(page, m_freeText.GetSafeHwnd());
    }
    int needed = m_driver ? m_driver->m_ownerValue : 0;
    for (auto& [index, item] : m_items)
        if (IsChosenForInstallation(*item))
            needed += item->m_ownerValue;
    std::string text = ApplyStyledText(m_neededText, Text("NEEDED"));
    if (!HasSpacePlaceholder(text)) {
        MessageBoxA(page, "[STANDARD] Needed error", "Error", MB_OK | MB_ICONERROR);
        text += "%1";
    }
    m_neededText.Display(FormatNeededSpace(text, letter, needed));
    if (needed != m_needed) {
        m_needed = needed;
        RefreshControl(page, m_neededText.GetSafeHwnd());
    }
}

void CStandardDlg::ShowDescription(DWORD identifier) {
    HWND window = GetDlgItem(IDC_INSTALL_DESCRIPTION);
    ShowWindow(window, SW_SHOW);
    InstallerState& s = m_app.State();
    if (identifier == kOverDriver) {
        StyleBlock styles = {};
        m_descriptionText = AfterFirstComma(ApplyStyledText(styles, Text("DEVICE"), Skin().styles));
    } else {
        auto item = m_items.find(static_cast<int>(identifier - kOverFirstItem));
        if (item != m_items.end()) {
            for (const auto& [key, value] : s.apTable.GetSection("APPLICATION")) {
                if (value != item->second->m_ownerText)
                    continue;
                StyleBlock styles = {};
                std::string text = AfterFirstComma(Text(key.c_str()));
                text = AfterFirstComma(ApplyStyledText(styles, text, Skin().styles));
                if (m_type == InstallType::Custom)
                    text = AfterFirstComma(text);
                m_descriptionText = text;
                break;
            }
        }
    }
    SetWindowTextA(window, m_descriptionText.c_str());
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void CStandardDlg::HideDescription() {
    HWND window = GetDlgItem(IDC_INSTALL_DESCRIPTION);
    if (IsWindowVisible(window)) {
        ShowWindow(window, SW_HIDE);
        RECT rect;
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        InvalidateRect(GetSafeHwnd(), &rect, TRUE);
    }
    m_descriptionText.clear();
    SetWindowTextA(window, "");
}

void CStandardDlg::OnPointerOverPage() { HideDescription(); }

void CStandardDlg::OnBrowse() {
    InstallerState& s = m_app.State();
    CSHBrowseDlg browser(GetSafeHwnd());
    if (!browser.DoModal(s.installPath.c_str(), Text("BROWSEFORFOLDER").c_str(), s.programIcon.get(),
                         BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE, 0))
        return;
    std::string chosen = browser.GetFullPath().c_str();
    const DWORD attributes = GetFileAttributesA(chosen.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (chosen.size() > 1 && chosen.back() == '\\')
            chosen.pop_back();
        s.installPath = chosen;
    } else {
        s.installPath = chosen.substr(0, chosen.rfind('\\') == std::string::npos ? 0 : chosen.rfind('\\'));
    }
    ShowFolder();
    ComputeSizes();
    RefreshControl(GetSafeHwnd(), m_neededText.GetSafeHwnd());
}

HWND CStandardDlg::BackTarget() {
    IniTable& texts = m_app.State().languageTable;
    const bool typePage = !texts.Value("STANDARD", "OPTION").empty() && !texts.Value("CUSTOM", "OPTION").empty();
    return typePage ? m_registry.softwarePage : m_registry.mainWindow;
}

bool CStandardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == m_registry.completionMessage && m_registry.completionMessage != 0) {
        if (wParam == 1 && lParam == 0)
            m_registry.waitingForCompletion = false;
        result = 0;
        return true;
    }
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_INSTALL_DESCRIPTION) {
            m_bubble.Paint(*item, reinterpret_cast<HFONT>(SendMessageA(GetSafeHwnd(), WM_GETFONT, 0, 0)),
                           m_descriptionText);
            result = TRUE;
            return true;
        }
        break;
    }
    case WM_DESTROY:
        DestroyItems();
        break;
    }
    return CSubPage::WindowProc(message, wParam, lParam, result);
}

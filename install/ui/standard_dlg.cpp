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
#include "install/ui/resource.h"

namespace {
constexpr int kDriverPlace = 1014;
constexpr int kFirstItemPlace = 1015;
constexpr int kInstall = 1018;
constexpr int kBack = 1019;
constexpr int kExit = 1025;
constexpr int kText = 1026;
constexpr int kDescription = 1027;
constexpr int kNeeded = 1028;
constexpr int kFree = 1029;
constexpr int kBrowse = 1050;
constexpr int kFolder = 1051;
constexpr int kScannerText = 1062;
constexpr int kApplicationText = 1063;
constexpr int kMainMenuExit = 1005;

const char* const kSections[] = {"STANDARD", "CUSTOM", "COMPACT"};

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

CStandardDlg::CStandardDlg(CInstallApp& app, PageRegistry& registry, int type)
    : CSkinnedPage(IDD_STANDARD, app), m_registry(registry), m_type(type >= 1 && type <= 3 ? type : 1),
      m_section(kSections[m_type - 1]), m_text(app.State().modelFolder), m_neededText(app.State().modelFolder),
      m_freeText(app.State().modelFolder), m_scannerText(app.State().modelFolder),
      m_applicationText(app.State().modelFolder), m_folderText(app.State().modelFolder),
      m_browseButton(app.State()), m_installButton(app.State()), m_backButton(app.State()),
      m_exitButton(app.State()) {
    m_completionMessage = RegisterWindowMessageA("BrevantInstallation");
    OnCommand(kInstall, [this] { RunInstallation(); });
    OnCommand(kBack, [this] { OnBack(); });
    OnCommand(kExit, [this] { OnExit(); });
    OnCommand(kBrowse, [this] { OnBrowse(); });
    OnCommandRange(kOverDriver, kOverLastItem, [this](UINT id) { ShowDescription(id); });
    OnCommand(kDriverClicked, [this] {
        if (m_type != 1 && m_driver)
            RefreshControl(GetSafeHwnd(), m_driver->GetSafeHwnd());
    });
    OnCommand(kItemClicked, [this] { ComputeSizes(); });
}

CStandardDlg::~CStandardDlg() {
    DestroyItems();
    HWND& slot = m_registry.InstallPage(m_type);
    if (GetSafeHwnd() && slot == GetSafeHwnd())
        slot = nullptr;
}

std::string CStandardDlg::Text(const char* key) { return m_app.State().languageTable.Value(m_section, key); }

bool CStandardDlg::ListsApplications() {
    // Reading the list for this test upper-cases it in the table.
    std::string& option = m_app.State().languageTable.Value(m_section, "OPTION");
    option = ToUpperMultiByte(option);
    return !option.empty() && option != "NONE";
}

BOOL CStandardDlg::OnInitDialog() {
    CSkinnedPage::OnInitDialog();
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const SkinShared& skin = Skin();
    m_registry.InstallPage(m_type) = window;
    SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());

    for (IButton* button : {&m_browseButton, &m_installButton, &m_backButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_browseButton.Attach(window, kBrowse);
    m_installButton.Attach(window, kInstall);
    m_backButton.Attach(window, kBack);
    m_exitButton.Attach(window, kExit);
    m_text.Attach(window, kText);
    m_neededText.Attach(window, kNeeded);
    m_freeText.Attach(window, kFree);
    m_scannerText.Attach(window, kScannerText);
    m_applicationText.Attach(window, kApplicationText);
    m_folderText.Attach(window, kFolder);

    const std::string exitText = ApplyStyledText(m_exitButton, texts.Value("SYSTEM", "EXIT"));
    AddTooltip(window, kExit, BeforeFirstComma(exitText), skin.defaultFont, RGB(0, 0, 0));
    const std::string back = ApplyStyledText(m_backButton, texts.Value("SYSTEM", "BACK"));
    AddTooltip(window, kBack, back, skin.defaultFont, RGB(0, 0, 0));
    const std::string browse = ApplyStyledText(m_browseButton, Text("BROWSE"));
    AddTooltip(window, kBrowse, browse, skin.defaultFont, RGB(0, 0, 0));
    for (IButton* button : {&m_backButton, &m_exitButton, &m_browseButton}) {
        button->SetCaption("");
        SetWindowTextA(button->GetSafeHwnd(), "");
    }
    m_installButton.SetCaption(ApplyStyledText(m_installButton, Text("INSTALL")));
    SetWindowTextA(m_installButton.GetSafeHwnd(), m_installButton.Caption().c_str());
    AddTooltip(window, kInstall, Text("INSTALL TEXT"), skin.defaultFont, RGB(0, 0, 0));

    m_scannerText.Display(ApplyStyledText(m_scannerText, Text("SCANNER TEXT")));
    m_applicationText.Display("");
    if (m_type != 3 && ListsApplications())
        m_applicationText.Display(ApplyStyledText(m_applicationText, Text("APPLICATION TEXT")));
    m_text.Display(ApplyStyledText(m_text, Text("STATICTEXT")));
    ShowFolder();
    BuildList();
    LoadSkin();
    ComputeSizes();
    ReadDescriptionColours();
    return TRUE;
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

void CStandardDlg::SetInstalled(IButton& entry) {
    entry.m_styles.entries[0].colour = entry.m_styles.entries[3].colour;
    entry.m_checkIndex = kInstalled;
    entry.m_ownerValue = 0;
}

void CStandardDlg::SetNotInstalled(IButton& entry, int checkIndex) {
    if (entry.m_styles.entries[0].colour == entry.m_styles.entries[3].colour)
        entry.m_styles.entries[3].colour -= 1;
    entry.m_checkIndex = checkIndex;
}

bool CStandardDlg::Selected(const IButton& entry) {
    return entry.m_checkIndex > kUnchecked && entry.m_styles.entries[0].colour != entry.m_styles.entries[3].colour;
}

void CStandardDlg::BuildList() {
    InstallerState& s = m_app.State();
    HWND page = GetSafeHwnd();
    // The driver entry, once.
    if (!m_driver) {
        const RECT place = PlaceOf(page, kDriverPlace);
        ShowWindow(GetDlgItem(kDriverPlace), SW_HIDE);
        m_driver = MakeEntry(kDriverEntryId, place, m_type == 2 ? IButton::kToggle : IButton::kCheck, kOverDriver,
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
                SetInstalled(*m_driver);
            else
                SetNotInstalled(*m_driver, m_type == 2 ? kToInstallDriver : kToInstall);
            ShowWindow(m_driver->GetSafeHwnd(), SW_SHOW);
            RefreshControl(page, m_driver->GetSafeHwnd());
        }
    }
    if (!ListsApplications())
        return;
    const RECT first = PlaceOf(page, kFirstItemPlace);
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
        if (m_type == 2 && BeforeFirstComma(text).size() == 1 && text.find(',') != std::string::npos) {
            flag = atoi(BeforeFirstComma(text).c_str());
            text = AfterFirstComma(text);
        }
        const int kind = m_type == 2 && flag != 1 ? IButton::kToggle : IButton::kCheck;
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
            SetInstalled(*item);
        else
            SetNotInstalled(*item, kToInstall);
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

void CStandardDlg::LoadSkin() {
    if (!LoadBackground())
        MessageBoxA(GetSafeHwnd(), "Background.bmp not found", "Error", MB_OK | MB_ICONSTOP);
    struct Faces {
        IButton& button;
        const char* stem;
    } faces[] = {{m_browseButton, "BrowseIcon"}, {m_installButton, "Install"}, {m_backButton, "BackLogo"},
                 {m_exitButton, "ExitLogo"}};
    const std::string current = CurrentFolder();
    for (Faces& f : faces) {
        for (int i = 0; i < 3; ++i)
            f.button.m_faceNames[i] = std::string(f.stem) + "_" + std::to_string(i) + ".bmp";
        f.button.m_imageFolder = current;
        f.button.LoadImages();
    }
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
        if (Selected(*item))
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

void CStandardDlg::ReadDescriptionColours() {
    const std::string value = Text("DESCRIPTION WINDOW");
    int numbers[11] = {};
    size_t start = 0;
    for (int i = 0; i < 11 && start <= value.size(); ++i) {
        numbers[i] = atoi(value.c_str() + start);
        const size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    auto colour = [](const int* c) { return RGB(c[0] & 0xff, c[1] & 0xff, c[2] & 0xff); };
    m_colours.text = colour(numbers);
    m_colours.fill = colour(numbers + 3);
    m_colours.border = colour(numbers + 6);
    m_colours.cornerWidth = numbers[9];
    m_colours.cornerHeight = numbers[10];
    HWND window = GetDlgItem(kDescription);
    if (!window)
        return;
    RECT client;
    GetClientRect(window, &client);
    SetWindowRgn(window,
                 CreateRoundRectRgn(0, 0, client.right, client.bottom, m_colours.cornerWidth, m_colours.cornerHeight),
                 FALSE); // the window owns the region from here on
    SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) & ~SS_TYPEMASK) | SS_OWNERDRAW);
}

void CStandardDlg::ShowDescription(DWORD identifier) {
    HWND window = GetDlgItem(kDescription);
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
                if (m_type == 2)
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
    HWND window = GetDlgItem(kDescription);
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

void CStandardDlg::PaintDescription(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT client;
    GetClientRect(item.hwndItem, &client);
    const int cw = m_colours.cornerWidth, ch = m_colours.cornerHeight;
    UniqueGdiObject region(CreateRoundRectRgn(0, 0, client.right, client.bottom, cw, ch));
    UniqueGdiObject fill(CreateSolidBrush(m_colours.fill));
    FillRgn(dc, static_cast<HRGN>(region.get()), static_cast<HBRUSH>(fill.get()));
    UniqueGdiObject pen(CreatePen(PS_SOLID, 2, m_colours.border));
    {
        ScopedSelectObject selectPen(dc, pen.get());
        ScopedSelectObject selectBrush(dc, GetStockObject(NULL_BRUSH));
        RoundRect(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1, cw, ch);
    }
    RECT text = client;
    OffsetRect(&text, cw / 4, ch / 4);
    text.right -= cw / 2;
    text.bottom -= ch / 2;
    InflateRect(&text, -3, -3);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetSafeHwnd(), WM_GETFONT, 0, 0));
    ScopedSelectObject selectFont(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, m_colours.text);
    DrawTextA(dc, m_descriptionText.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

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

void CStandardDlg::OnBack() {
    IniTable& texts = m_app.State().languageTable;
    const bool typePage = !texts.Value("STANDARD", "OPTION").empty() && !texts.Value("CUSTOM", "OPTION").empty();
    HWND shown = nullptr;
    if (typePage)
        shown = m_registry.softwarePage;
    else if (m_registry.standardPage || m_registry.customPage)
        shown = m_registry.mainWindow;
    // Never leave the installer without a visible page.
    if (!shown || !IsWindow(shown))
        shown = m_registry.mainWindow;
    if (shown)
        ShowWindow(shown, SW_SHOW);
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CStandardDlg::OnExit() {
    if (m_registry.mainWindow)
        SendMessageA(m_registry.mainWindow, WM_COMMAND, kMainMenuExit, 0);
}

bool CStandardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == m_completionMessage && m_completionMessage != 0) {
        if (wParam == 1 && lParam == 0)
            m_registry.waitingForCompletion = false;
        result = 0;
        return true;
    }
    switch (message) {
    case WM_CLOSE:
        OnExit();
        result = 0;
        return true;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == kDescription) {
            PaintDescription(*item);
            result = TRUE;
            return true;
        }
        break;
    }
    case WM_DESTROY: {
        DestroyItems();
        HWND& slot = m_registry.InstallPage(m_type);
        if (slot == GetSafeHwnd())
            slot = nullptr;
        break;
    }
    }
    return CSkinnedPage::WindowProc(message, wParam, lParam, result);
}

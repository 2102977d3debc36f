#include "install/ui/document_dlg.h"

#include <string>

#include "framework/app.h"
#include "framework/handles.h"
#include "framework/shell_start.h"
#include "install/controls/skin_shared.h"
#include "install/controls/tooltip.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/document_list.h"
#include "install/ui/resource.h"

CDocumentDlg::CDocumentDlg(CInstallApp& app, PageRegistry& registry)
    : CSubPage(IDD_DOCUMENT, app, registry, registry.documentsPage, IDC_DOCS_BACK, IDC_DOCS_EXIT),
      m_manualButton(app.State()), m_faqButton(app.State()),
      m_introduction(app.State().modelFolder), m_description(app.State().modelFolder), m_backButton(app.State()),
      m_exitButton(app.State()) {
    m_registry.documentsPage = nullptr;
    OnCommand(IDC_DOCS_MANUAL, [this] { OpenDocuments(m_manualButton, "MANUAL FILES"); });
    OnCommand(IDC_DOCS_FAQ, [this] { OpenDocuments(m_faqButton, "FAQ FILES"); });
    OnCommandRange(kOverManual, kOverFaq, [this](UINT id) { ShowDescription(id); });
}

CDocumentDlg::~CDocumentDlg() = default;

// The identifier fills the low word and the high word stays 0, as for a menu command. SendMessageA
// returns after the handler has run, so the description is up to date when the hover callback
// ends.
void CDocumentDlg::Notify(DWORD identifier) {
    SendMessageA(GetSafeHwnd(), WM_COMMAND, identifier, 0);
}

BOOL CDocumentDlg::OnInitDialog() {
    CSubPage::OnInitDialog();
    HWND window = GetSafeHwnd();
    IniTable& texts = m_app.State().languageTable;
    const SkinShared& skin = Skin();
    SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());

    for (IButton* button : {&m_manualButton, &m_faqButton, &m_backButton, &m_exitButton})
        button->m_styles = DefaultStyleBlock(skin.defaultFont);
    m_manualButton.Attach(window, IDC_DOCS_MANUAL);
    m_faqButton.Attach(window, IDC_DOCS_FAQ);
    m_backButton.Attach(window, IDC_DOCS_BACK);
    m_exitButton.Attach(window, IDC_DOCS_EXIT);
    m_introduction.Attach(window, IDC_DOCS_INTRODUCTION);
    m_description.Attach(window, IDC_DOCS_DESCRIPTION);

    SetUpBackAndExit(m_backButton, m_exitButton);

    m_introduction.Display(ApplyStyledText(m_introduction, texts.Value("DOCUMENT", "STATICTEXT")));
    m_description.Display("");

    auto notify = [this](DWORD identifier) { Notify(identifier); };
    m_manualButton.SetCaption(ApplyStyledText(m_manualButton, texts.Value("DOCUMENT", "MANUAL")));
    SetWindowTextA(m_manualButton.GetSafeHwnd(), m_manualButton.Caption().c_str());
    m_manualButton.m_hoverCallback = notify;
    m_manualButton.m_hoverArgument = kOverManual;
    m_faqButton.SetCaption(ApplyStyledText(m_faqButton, texts.Value("DOCUMENT", "FAQ")));
    SetWindowTextA(m_faqButton.GetSafeHwnd(), m_faqButton.Caption().c_str());
    m_faqButton.m_hoverCallback = notify;
    m_faqButton.m_hoverArgument = kOverFaq;
    LoadSkin({{m_exitButton, "ExitLogo"}, {m_backButton, "BackLogo"}, {m_manualButton, "Manual"}, {m_faqButton, "FAQ"}},
             MissingBackground::Warning);
    return TRUE;
}

void CDocumentDlg::ShowDescription(DWORD identifier) {
    const char* key = identifier == kOverManual ? "MANUAL TEXT" : "FAQ TEXT";
    ShowStyledText(m_description, m_app.State().languageTable.Value("DOCUMENT", key));
}

// Removes the description that ShowDescription left once the pointer is over the page itself.
void CDocumentDlg::OnPointerOverPage() { ClearText(m_description); }

void CDocumentDlg::OpenDocuments(IButton& button, const char* listKey) {
    // The popup is part of the loaded menu and is destroyed with it, so only the outer menu is
    // owned here.
    UniqueMenu menu(LoadMenuA(CApp::Get()->GetResourceModule(), MAKEINTRESOURCEA(IDR_DOCUMENT_MENU)));
    HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
    RECT rect;
    GetClientRect(button.GetSafeHwnd(), &rect);
    // TrackPopupMenu expects screen coordinates; the 2 converts both corners of the rectangle.
    MapWindowPoints(button.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const std::vector<DocumentEntry> documents = ReadDocumentList(m_app.State().languageTable, listKey);
    for (size_t i = 0; popup && i < documents.size(); ++i) {
        const UINT command = ID_DOCUMENT_FILE1 + static_cast<UINT>(i);
        // The menu resource already has an item for the first document, which is relabelled; the
        // others are appended. Their commands are consecutive, so a command minus
        // ID_DOCUMENT_FILE1 is the index in the list.
        if (i == 0)
            ModifyMenuA(popup, ID_DOCUMENT_FILE1, MF_BYCOMMAND | MF_STRING, ID_DOCUMENT_FILE1,
                        documents[0].label.c_str());
        else
            AppendMenuA(popup, MF_STRING, command, documents[i].label.c_str());
    }
    // Starting with the first command lets a single document open without a menu.
    UINT command = ID_DOCUMENT_FILE1;
    if (documents.size() >= 2) {
        SetForegroundWindow(GetSafeHwnd()); // so that a click elsewhere closes the menu
        // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is closed
        // without a choice. The menu opens at the button's lower left corner.
        command = popup ? static_cast<UINT>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD,
                                                             rect.left, rect.bottom, 0, GetSafeHwnd(), nullptr))
                        : 0;
    }
    // A closed menu gives 0 and fails the first test, which also keeps the unsigned subtraction
    // from wrapping. An empty list fails the second, since 0 >= 0. With three documents the
    // indexes 0 to 2 pass.
    if (command < ID_DOCUMENT_FILE1 || command - ID_DOCUMENT_FILE1 >= documents.size())
        return;
    const std::string path = m_app.LanguageFolder(m_app.State().languageKey) + "\\" +
                             documents[command - ID_DOCUMENT_FILE1].file;
    ShellStart start;
    start.verb = "open";
    // The start record holds only a pointer, so path must live until StartThroughShell returns.
    start.file = path.c_str();
    StartThroughShell(start);
    // Reached only after a document was passed to the shell; the early return leaves the hover
    // cursor as it was.
    button.m_hoverCursor = button.m_arrowCursor;
}

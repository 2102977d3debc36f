// A plain stand-in for the main menu page until the skinned page comes: the
// main menu template with the page's title, captions, introduction and
// language list, Exit with its confirmation (the installer ends) and the
// language switch (the menu is built again). No skin, no other buttons.
#include <memory>

#include "framework/dialog.h"
#include "install/core/install_app.h"
#include "install/ui/resource.h"
#include "install/ui/ui_pages.h"

namespace {
// The caption of a styled text without its style prefix.
std::string Unstyled(const std::string& text) {
    if (text.find('$') == std::string::npos || text.find(',') == std::string::npos)
        return text;
    return text.substr(text.find(',') + 1);
}

class CPlaceholderMenu : public CDialogBase {
public:
    explicit CPlaceholderMenu(CInstallApp& app) : CDialogBase(IDD_MAIN_MENU), m_app(app) {}

    BOOL OnInitDialog() override {
        InstallerState& s = m_app.State();
        HWND window = GetSafeHwnd();
        if (s.programIcon) {
            SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(s.programIcon.get()));
            SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(s.programIcon.get()));
        }
        IniTable& texts = s.languageTable;
        for (const auto& [section, key] : {std::pair{"SYSTEM", "TITLE"}, {"INSTALL", "STATICTEXT"},
                                           {"DOCUMENT", "MANUAL TEXT"}, {"REBOOT", "CAPTION"},
                                           {"STANDARD", "DEVICE"}, {"CUSTOM", "DEVICE"}, {"COMPACT", "DEVICE"}})
            m_app.SubstituteModelNames(texts.Value(section, key));
        SetWindowTextA(window, texts.Value("SYSTEM", "TITLE").c_str());
        SetDlgItemText(IDC_MENU_SOFTWARE, Unstyled(texts.Value("INSTALL", "SOFTWARE")).c_str());
        SetDlgItemText(IDC_MENU_ACROBAT, Unstyled(texts.Value("INSTALL", "ACROBAT")).c_str());
        SetDlgItemText(IDC_MENU_BROWSECD, Unstyled(texts.Value("INSTALL", "BROWSECD")).c_str());
        SetDlgItemText(IDC_MENU_DOCUMENTS, Unstyled(texts.Value("INSTALL", "DOCUMENTS")).c_str());
        SetDlgItemText(IDC_MENU_WWW, Unstyled(texts.Value("INSTALL", "WWW")).c_str());
        SetDlgItemText(IDC_MENU_INTRODUCTION, Unstyled(texts.Value("INSTALL", "STATICTEXT")).c_str());
        SetDlgItemText(IDC_MENU_LANGUAGE_LABEL, Unstyled(texts.Value("INSTALL", "LANGUAGE")).c_str());
        SetDlgItemText(IDC_MENU_ACROBAT_STATUS, "");
        SetDlgItemText(IDC_MENU_LANGUAGE_PICTURE, "");
        FillLanguageList();
        if (s.apTable.KeyCount("LANGUAGE") < 3) {
            for (int id : {IDC_MENU_LANGUAGE_LABEL, IDC_MENU_LANGUAGES, IDC_MENU_LANGUAGE_PICTURE})
                ShowWindow(GetDlgItem(id), SW_HIDE);
        }
        OnCommand(IDC_MENU_EXIT, [this] { Exit(); });
        return TRUE;
    }
    void OnOK() override {}
    void OnCancel() override {}

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_MENU_LANGUAGES && HIWORD(wParam) == CBN_SELCHANGE) {
            ChangeLanguage();
            result = 0;
            return true;
        }
        if (message == WM_CLOSE) { // a close request asks like Exit
            Exit();
            result = 0;
            return true;
        }
        return false;
    }

private:
    void FillLanguageList() {
        InstallerState& s = m_app.State();
        HWND list = GetDlgItem(IDC_MENU_LANGUAGES);
        const IniTable::Section languages = s.apTable.GetSection("LANGUAGE");
        for (const auto& entry : languages) {
            if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, entry.first.c_str(), -1, "DEFAULT", -1) ==
                CSTR_EQUAL)
                continue;
            const std::string& name = s.languageTable.Value("LANGUAGE", entry.first);
            LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            SendMessageA(list, CB_SETITEMDATA, item, atoi(entry.first.c_str()));
        }
        LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT item = 0; item < count; ++item) {
            char key[16];
            snprintf(key, sizeof(key), "%.4d", static_cast<int>(SendMessageA(list, CB_GETITEMDATA, item, 0)));
            if (s.languageKey == key)
                SendMessageA(list, CB_SETCURSEL, item, 0);
        }
    }

    void ChangeLanguage() {
        InstallerState& s = m_app.State();
        HWND list = GetDlgItem(IDC_MENU_LANGUAGES);
        LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (item < 0)
            return;
        char key[16];
        snprintf(key, sizeof(key), "%.4d", static_cast<int>(SendMessageA(list, CB_GETITEMDATA, item, 0)));
        if (s.languageKey == key)
            return;
        s.languageKey = key;
        s.exitCode = kExitRebuild;
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        PostMessageA(GetSafeHwnd(), WM_NULL, 0, 0); // the loop sees the exit code at its next message
    }

    void Exit() {
        InstallerState& s = m_app.State();
        HWND window = GetSafeHwnd();
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        BringWindowToTop(window);
        std::string question = s.languageTable.Value("SYSTEM", "EXIT");
        question = question.find(',') == std::string::npos ? std::string() : question.substr(question.find(',') + 1);
        if (MessageBoxA(window, question.c_str(), s.languageTable.Value("SYSTEM", "TITLE").c_str(),
                        MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return;
        ShowWindow(window, SW_HIDE);
        s.exitCode = kExitLeave;
        PostMessageA(window, WM_NULL, 0, 0);
    }

    CInstallApp& m_app;
};
} // namespace

std::unique_ptr<CDialogBase> CreatePlaceholderMenuPage(CInstallApp& app) {
    return std::make_unique<CPlaceholderMenu>(app);
}

/*
 * Shows the restart dialog in the current language and turns the user's choice into the result of
 * DoModal. The constructor ties the controls to Choose and OnConfirm, and OnInitDialog fills in
 * texts and picture and selects an immediate restart. Confirming reads the state of the choice
 * buttons, ends the dialog and, unless the user chose later, asks for the system restart.
 */
#include "install/ui/complete_dlg.h"

#include <string>

#include "install/core/install_app.h"
#include "install/core/system_restart.h"
#include "install/ui/resource.h"

namespace {
constexpr int kRestartNowChoice = 1056;
constexpr int kRestartLaterChoice = 1057;
constexpr int kPicture = 1059;
constexpr int kTopText = 1060;
constexpr int kBottomText = 1061;
constexpr int kConfirm = 1062;
} // namespace

CCompleteDlg::CCompleteDlg(CInstallApp& app, HWND parent)
    : CDialogBase(IDD_COMPLETE, parent), m_app(app), m_picture(app.State().modelFolder) {
    OnCommand(kRestartNowChoice, [this] { Choose(kRestartNowChoice); });
    OnCommand(kRestartLaterChoice, [this] { Choose(kRestartLaterChoice); });
    OnCommand(kConfirm, [this] { OnConfirm(); });
}

BOOL CCompleteDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    InstallerState& s = m_app.State();
    HWND window = GetSafeHwnd();
    // The window only borrows the icon, which the installer state goes on owning.
    if (HICON icon = s.programIcon.get()) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    IniTable& texts = s.languageTable;
    SetWindowTextA(window, texts.Value("REBOOT", "CAPTION").c_str());
    SetDlgItemText(kTopText, texts.Value("REBOOT", "DESCRPTION-TOP").c_str());
    SetDlgItemText(kBottomText, texts.Value("REBOOT", "DESCRPTION-BOTTOM").c_str());
    SetDlgItemText(kRestartNowChoice, texts.Value("REBOOT", "RESTART-YES").c_str());
    SetDlgItemText(kRestartLaterChoice, texts.Value("REBOOT", "RESTART-NO").c_str());
    SetDlgItemText(kConfirm, texts.Value("REBOOT", "BUTTON TEXT").c_str());
    // Restarting now is preselected, so confirming without another click restarts the computer.
    Choose(kRestartNowChoice);

    m_picture.Attach(window, kPicture);
    const std::string current = m_app.LanguageFolder(s.languageKey) + "\\FinishIcon.bmp";
    const std::string fallback = m_app.LanguageFolder(s.apTable.Value("LANGUAGE", "DEFAULT")) + "\\FinishIcon.bmp";
    // If the current language has no loadable FinishIcon.bmp, the one of AP.INI's default language
    // is tried.
    if (!m_picture.m_picture.LoadFile(current.c_str()))
        m_picture.m_picture.LoadFile(fallback.c_str());
    m_picture.m_kind = IStatic::kPicture;
    // The picture lies partly under the two choices: it goes beneath them
    // and leaves their area to them, so that their texts stay readable.
    HWND picture = m_picture.GetSafeHwnd();
    SetWindowLongA(picture, GWL_STYLE, GetWindowLongA(picture, GWL_STYLE) | WS_CLIPSIBLINGS);
    SetWindowPos(picture, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Sets both buttons on each call, so that exactly one is checked whichever was clicked.
void CCompleteDlg::Choose(int id) {
    CheckDlgButton(GetSafeHwnd(), kRestartNowChoice, id == kRestartNowChoice ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(GetSafeHwnd(), kRestartLaterChoice, id == kRestartLaterChoice ? BST_CHECKED : BST_UNCHECKED);
}

void CCompleteDlg::OnConfirm() {
    if (IsDlgButtonChecked(GetSafeHwnd(), kRestartLaterChoice) == BST_CHECKED) {
        EndDialog(kRestartLater);
        return;
    }
    // The later choice has already returned, so only an immediate restart gets here. The dialog is
    // given its result before the restart is requested.
    EndDialog(kRestartNow);
    RequestSystemRestart();
}

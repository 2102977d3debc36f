#include "install/ui/complete_dlg.h"

#include <string>

#include "install/core/install_app.h"
#include "install/core/system_restart.h"
#include "install/ui/resource.h"

CCompleteDlg::CCompleteDlg(CInstallApp& app, HWND parent)
    : CDialogBase(IDD_COMPLETE, parent), m_app(app), m_picture(app.State().modelFolder) {
    OnCommand(IDC_COMPLETE_RESTART_NOW, [this] { Choose(IDC_COMPLETE_RESTART_NOW); });
    OnCommand(IDC_COMPLETE_RESTART_LATER, [this] { Choose(IDC_COMPLETE_RESTART_LATER); });
    OnCommand(IDC_COMPLETE_OK, [this] { OnConfirm(); });
}

BOOL CCompleteDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    InstallerState& s = m_app.State();
    HWND window = GetSafeHwnd();
    if (HICON icon = s.programIcon.get()) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    IniTable& texts = s.languageTable;
    SetWindowTextA(window, texts.Value("REBOOT", "CAPTION").c_str());
    SetDlgItemText(IDC_COMPLETE_TOP_TEXT, texts.Value("REBOOT", "DESCRPTION-TOP").c_str());
    SetDlgItemText(IDC_COMPLETE_BOTTOM_TEXT, texts.Value("REBOOT", "DESCRPTION-BOTTOM").c_str());
    SetDlgItemText(IDC_COMPLETE_RESTART_NOW, texts.Value("REBOOT", "RESTART-YES").c_str());
    SetDlgItemText(IDC_COMPLETE_RESTART_LATER, texts.Value("REBOOT", "RESTART-NO").c_str());
    SetDlgItemText(IDC_COMPLETE_OK, texts.Value("REBOOT", "BUTTON TEXT").c_str());
    Choose(IDC_COMPLETE_RESTART_NOW);

    m_picture.Attach(window, IDC_COMPLETE_PICTURE);
    const std::string current = m_app.LanguageFolder(s.languageKey) + "\\FinishIcon.bmp";
    const std::string fallback = m_app.LanguageFolder(s.apTable.Value("LANGUAGE", "DEFAULT")) + "\\FinishIcon.bmp";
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

void CCompleteDlg::Choose(int id) {
    CheckDlgButton(GetSafeHwnd(), IDC_COMPLETE_RESTART_NOW, id == IDC_COMPLETE_RESTART_NOW ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(GetSafeHwnd(), IDC_COMPLETE_RESTART_LATER, id == IDC_COMPLETE_RESTART_LATER ? BST_CHECKED : BST_UNCHECKED);
}

void CCompleteDlg::OnConfirm() {
    if (IsDlgButtonChecked(GetSafeHwnd(), IDC_COMPLETE_RESTART_LATER) == BST_CHECKED) {
        EndDialog(kRestartLater);
        return;
    }
    EndDialog(kRestartNow);
    RequestSystemRestart();
}

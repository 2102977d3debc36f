#include "quillet_dlg.h"

#include "../shell/automation.h"
#include "../shell/quillet_app.h"
#include "../shell/resource.h"
#include "../shell/tovmsg_messages.h"

CQuilletDlg::CQuilletDlg() : CDialogBase(IDD_QUILLET_DIALOG) {
    OnCommand(ID_EXIT, [this] { OnExit(); });
    OnCommand(ID_QUIT, [] { QuilletApp().SetQuitWithoutAsking(); });
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        return LRESULT(0);
    });
}

CQuilletDlg::~CQuilletDlg() {
    if (m_autoProxy)
        m_autoProxy->DetachDialog();
}

BOOL CQuilletDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HICON icon = LoadIconA(QuilletApp().GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    QuilletApp().Settings().appIcon = icon;
    return TRUE;
}

BOOL CQuilletDlg::PreTranslateMessage(MSG* message) {
    // Enter never closes the dialog.
    return message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

void CQuilletDlg::OnOK() { ShowWindow(GetSafeHwnd(), SW_HIDE); }

void CQuilletDlg::OnCancel() { ShowWindow(GetSafeHwnd(), SW_HIDE); }

void CQuilletDlg::OnConnectionChanged(bool connected) {
    if (!connected)
        ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CQuilletDlg::OnExit() {
    CQuilletApp& app = QuilletApp();
    if (!app.QuitWithoutAsking()) {
        CString question = TovMessageText(app.Settings().tovMsgTable, 14);
        question.Replace("%1", app.Settings().quilletName);
        if (ShowTovMessage(app.Settings().tovMsgTable, GetSafeHwnd(), 14, question, app.Settings().quilletName, 0x44,
                           app.Settings().appIcon) != IDYES)
            return;
    }
    DestroyWindow(GetSafeHwnd());
    PostQuitMessage(0);
}

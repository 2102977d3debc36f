#include "quillet/config/quillet_dlg.h"

#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"

CQuilletDlg::CQuilletDlg(SharedSettings& settings, const MainDialogInputs& inputs)
    : CDialogBase(IDD_QUILLET_DIALOG), m_settings(settings), m_inputs(inputs) {
    OnCommand(ID_EXIT, [this] { OnExit(); });
    OnCommand(ID_QUIT, [this] {
        if (m_inputs.quitWithoutAsking)
            *m_inputs.quitWithoutAsking = true;
    });
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        return LRESULT(0);
    });
}

CQuilletDlg::~CQuilletDlg() {
    if (m_watcher)
        m_watcher->DialogGone();
}

BOOL CQuilletDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    // The icon was loaded at start-up, so that message boxes shown before the
    // window existed carried it too.
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_settings.appIcon));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_settings.appIcon));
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
    const bool askFirst = !(m_inputs.quitWithoutAsking && *m_inputs.quitWithoutAsking);
    if (askFirst && ShowQuilletMessage(m_settings, GetSafeHwnd(), QuilletMessage::kQuitQuestion,
                                       MB_YESNO | MB_ICONINFORMATION, m_settings.quilletName) != IDYES)
        return;
    DestroyWindow(GetSafeHwnd());
    PostQuitMessage(0);
}

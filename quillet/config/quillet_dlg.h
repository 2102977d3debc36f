// The button manager's main window: the hidden, modeless dialog 102 behind
// the notification-area icon. Its commands arrive from the tray menu and
// from a second start of the program.
#pragma once
#include "framework/dialog.h"

class CQuilletDlgAutoProxy;

class CQuilletDlg : public CDialogBase {
public:
    CQuilletDlg();
    ~CQuilletDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    void OnCancel() override;

    // The automation object and the dialog know each other while both live.
    void SetAutoProxy(CQuilletDlgAutoProxy* proxy) { m_autoProxy = proxy; }

    // Scanner connection changes, as the scan library or the poll reports them.
    void OnConnectionChanged(bool connected);

private:
    void OnExit();

    CQuilletDlgAutoProxy* m_autoProxy = nullptr;
};

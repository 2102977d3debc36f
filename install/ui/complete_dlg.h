// CCompleteDlg: the completion dialog that offers to restart the computer
// now or later after an installation that asks for it.
#pragma once
#include <windows.h>

#include "framework/dialog.h"
#include "install/controls/istatic.h"

class CInstallApp;

class CCompleteDlg : public CDialogBase {
public:
    // Results of DoModal; closing or Escape gives the framework's cancel (2).
    static constexpr int kRestartNow = 240;
    static constexpr int kRestartLater = 0;

    CCompleteDlg(CInstallApp& app, HWND parent);

    BOOL OnInitDialog() override;
    void OnOK() override { OnConfirm(); }

private:
    void Choose(int id);
    void OnConfirm();

    CInstallApp& m_app;
    IStatic m_picture;
};

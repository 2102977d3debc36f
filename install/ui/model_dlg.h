// ModelDlg: the model choice among the found models, with two radio buttons
// (IDD_MODEL_TWO) or a list (IDD_MODEL_MANY).
#pragma once
#include "framework/dialog.h"

class CInstallApp;

class ModelDlg : public CDialogBase {
public:
    // Results of DoModal.
    static constexpr int kGoOn = 0;
    static constexpr int kCancel = 1;
    static constexpr int kEscape = 2;

    ModelDlg(UINT templateId, CInstallApp& app);

    BOOL OnInitDialog() override;

private:
    CInstallApp& m_app;
};

// The model choice for InstallerPages: the dialog for two found models or for
// three or more; true when the user went on.
bool ChooseModelInDialog(CInstallApp& app);

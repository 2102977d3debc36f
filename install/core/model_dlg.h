// ModelDlg: the model choice, from template 184 (two models) or 183 (three or more).
#pragma once
#include "framework/dialog.h"

class CInstallApp;

constexpr UINT kModelDlgMany = 183;
constexpr UINT kModelDlgTwo = 184;

class ModelDlg : public CDialogBase {
public:
    // Results of DoModal.
    static constexpr int kGoOn = 0;
    static constexpr int kCancel = 1;
    static constexpr int kEscape = 2;

    ModelDlg(UINT templateId, CInstallApp& app) : CDialogBase(templateId), m_app(app) {}

    BOOL OnInitDialog() override;

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    CInstallApp& m_app;
};

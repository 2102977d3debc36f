#include "install/ui/model_dlg.h"

#include "install/core/install_app.h"
#include "install/ui/resource.h"

namespace {
// The text shown for a model: after the first comma of the identifier, or all of it.
std::string ShownName(const std::string& identifier) {
    size_t comma = identifier.find(',');
    return comma == std::string::npos ? identifier : identifier.substr(comma + 1);
}

// The field of a comma-separated text that starts at `from`, up to the next
// comma or the end; `from` moves on to the next field.
std::string NextField(const std::string& text, size_t& from) {
    if (from == std::string::npos || from > text.size())
        return std::string();
    size_t comma = text.find(',', from);
    std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    from = comma == std::string::npos ? std::string::npos : comma + 1;
    return part;
}
} // namespace

BOOL ModelDlg::OnInitDialog() {
    InstallerState& s = m_app.State();
    HWND window = GetSafeHwnd();
    if (s.programIcon) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(s.programIcon.get()));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(s.programIcon.get()));
    }
    const std::string texts = s.modelTable.Value("MULTIPLE-MODEL", s.languageKey);
    size_t from = 0;
    std::string title = NextField(texts, from);
    std::string prompt = NextField(texts, from);
    std::string goOn = NextField(texts, from);
    std::string cancel = NextField(texts, from);
    SetWindowTextA(window, title.c_str());
    SetDlgItemText(IDC_MODEL_PROMPT, prompt.c_str());
    SetDlgItemText(IDC_MODEL_GO_ON, goOn.c_str());
    SetDlgItemText(IDC_MODEL_CANCEL, cancel.c_str());
    if (GetTemplateId() == IDD_MODEL_TWO) {
        SetDlgItemText(IDC_MODEL_FIRST, ShownName(s.foundModels[0]).c_str());
        SetDlgItemText(IDC_MODEL_SECOND, ShownName(s.foundModels[1]).c_str());
        CheckRadioButton(window, IDC_MODEL_FIRST, IDC_MODEL_SECOND, IDC_MODEL_FIRST);
    } else {
        HWND list = GetDlgItem(IDC_MODEL_LIST);
        for (const auto& found : s.foundModels)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownName(found.second).c_str()));
        SendMessageA(list, LB_SETCURSEL, 0, 0);
    }
    s.selectedModel = 0;
    return TRUE;
}

ModelDlg::ModelDlg(UINT templateId, CInstallApp& app) : CDialogBase(templateId), m_app(app) {
    OnCommand(IDC_MODEL_FIRST, [this] { m_app.State().selectedModel = 0; });
    OnCommand(IDC_MODEL_SECOND, [this] { m_app.State().selectedModel = 1; });
    OnControl(IDC_MODEL_LIST, LBN_SELCHANGE, [this] {
        const LRESULT line = SendMessageA(GetDlgItem(IDC_MODEL_LIST), LB_GETCURSEL, 0, 0);
        if (line >= 0)
            m_app.State().selectedModel = static_cast<int>(line);
    });
    OnCommand(IDC_MODEL_GO_ON, [this] { EndDialog(kGoOn); });
    OnCommand(IDC_MODEL_CANCEL, [this] { EndDialog(kCancel); });
}

bool ChooseModelInDialog(CInstallApp& app) {
    ModelDlg dialog(app.State().foundModels.size() == 2 ? IDD_MODEL_TWO : IDD_MODEL_MANY, app);
    return dialog.DoModal() == ModelDlg::kGoOn;
}

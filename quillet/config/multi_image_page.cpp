#include "quillet/config/multi_image_page.h"

#include <cstdlib>

#include "quillet/common/resource.h"

namespace {

int CheckId(int output) { return IDC_FRONT_COLOR + output; }
int ListId(int output) { return IDC_FRONT_COLOR_LIST + output; }
int EditId(int output) { return IDC_FRONT_COLOR_EDIT + output; }

// A typed resolution: digits only, within the plug-in's custom range.
bool ParseResolution(const CString& text, int32_t lowest, int32_t highest, int32_t& value) {
    if (text.IsEmpty())
        return false;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text.c_str() || *end != '\0')
        return false;
    if (number < lowest || number > highest)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

} // namespace

CMultiImagePage::CMultiImagePage(SharedSettings& settings, const MultiImageRecord& plugin, bool rearFollowsFront)
    : CDialogBase(IDD_PAGE_MULTI_IMAGE), m_settings(settings), m_plugin(plugin),
      m_rearFollowsFront(rearFollowsFront) {}

BOOL CMultiImagePage::OnInitDialog() {
    CDialogBase::OnInitDialog();
    ReadMultiImageOutputs(m_settings);
    for (int i = 0; i < kOutputCount; ++i) {
        m_choice.enabled[i] = m_settings.multiImage.enabled[i] != 0;
        m_choice.resolution[i] = m_settings.multiImage.resolution[i];
        m_choice.checkUsable[i] = m_choice.listUsable[i] = true;
    }
    MultiImageScan scan;
    scan.mode = m_plugin.mode;
    scan.scanColorMode = m_plugin.scanColorMode;
    scan.sides = m_plugin.sides;
    scan.scanResolution = m_plugin.scanResolution;
    scan.rearFollowsFront = m_rearFollowsFront;
    m_choice = RestrictMultiImage(scan, m_choice);
    Store();
    m_offered = ReadOfferedResolutions(m_settings);
    for (int i = 0; i < kOutputCount; ++i)
        FillList(i);
    ShowChoice();
    return TRUE;
}

void CMultiImagePage::TakeTypedResolutions() {
    for (int i = 0; i < kOutputCount; ++i)
        if (IsWindowEnabled(GetDlgItem(EditId(i))))
            OnEditDone(i);
}

void CMultiImagePage::Store() const {
    StoreFlags();
    for (int i = 0; i < kOutputCount; ++i)
        m_settings.multiImage.resolution[i] = m_choice.resolution[i];
}

void CMultiImagePage::StoreFlags() const {
    for (int i = 0; i < kOutputCount; ++i)
        m_settings.multiImage.enabled[i] = m_choice.enabled[i] ? 1 : 0;
}

void CMultiImagePage::FillList(int output) {
    HWND list = GetDlgItem(ListId(output));
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    int selected = -1;
    for (int32_t resolution : m_offered.resolutions) {
        CString text;
        text.Format("%d", resolution);
        const LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(list, CB_SETITEMDATA, item, resolution);
        if (resolution == m_choice.resolution[output] && selected < 0)
            selected = static_cast<int>(item);
    }
    const LRESULT custom =
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_offered.customText.c_str()));
    SendMessageA(list, CB_SETITEMDATA, custom, 0);
    SendMessageA(list, CB_SETCURSEL, selected >= 0 ? selected : custom, 0);
}

void CMultiImagePage::ShowChoice() {
    for (int i = 0; i < kOutputCount; ++i) {
        SendMessageA(GetDlgItem(CheckId(i)), BM_SETCHECK, m_choice.enabled[i] ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(GetDlgItem(CheckId(i)), m_choice.checkUsable[i]);
        HWND list = GetDlgItem(ListId(i));
        EnableWindow(list, m_choice.listUsable[i]);
        const LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
        const bool custom = item >= 0 && SendMessageA(list, CB_GETITEMDATA, item, 0) == 0;
        CString text;
        text.Format("%d", m_choice.resolution[i]);
        SetDlgItemText(EditId(i), text);
        EnableWindow(GetDlgItem(EditId(i)), custom && m_choice.listUsable[i]);
    }
}

bool CMultiImagePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_COMMAND || !lParam)
        return false;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    for (int i = 0; i < kOutputCount; ++i) {
        if (id == CheckId(i) && code == BN_CLICKED)
            OnCheck(i);
        else if (id == ListId(i) && code == CBN_SELCHANGE)
            OnListChange(i);
        else if (id == EditId(i) && code == EN_KILLFOCUS)
            OnEditDone(i);
        else
            continue;
        result = 0;
        return true;
    }
    return false;
}

void CMultiImagePage::OnCheck(int output) {
    const bool checked = SendMessageA(GetDlgItem(CheckId(output)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    m_choice.enabled[output] = checked;
    m_settings.multiImage.enabled[output] = checked ? 1 : 0;
    // A front output clicked while the rear follows the front: the rear too.
    if (m_rearFollowsFront && output < kRearColor) {
        m_choice.enabled[output + 3] = checked;
        m_settings.multiImage.enabled[output + 3] = checked ? 1 : 0;
        SendMessageA(GetDlgItem(CheckId(output + 3)), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void CMultiImagePage::OnListChange(int output) {
    HWND list = GetDlgItem(ListId(output));
    const LRESULT item = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    const auto resolution = static_cast<int32_t>(SendMessageA(list, CB_GETITEMDATA, item, 0));
    // The custom entry keeps the resolution there is and lets the user type one.
    if (resolution != 0)
        m_choice.resolution[output] = resolution;
    CString text;
    text.Format("%d", m_choice.resolution[output]);
    SetDlgItemText(EditId(output), text);
    EnableWindow(GetDlgItem(EditId(output)), resolution == 0);
}

void CMultiImagePage::OnEditDone(int output) {
    int32_t value = 0;
    const CString shown = GetDlgItemText(EditId(output));
    CString current;
    current.Format("%d", m_choice.resolution[output]);
    if (shown == current)
        return;
    if (ParseResolution(shown, m_plugin.lowestCustomResolution,
                        m_plugin.highestCustomResolution, value)) {
        m_choice.resolution[output] = value;
        return;
    }
    MessageBeep(MB_ICONWARNING);
    CString text;
    text.Format("%d", m_choice.resolution[output]);
    SetDlgItemText(EditId(output), text);
}

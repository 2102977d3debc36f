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
      m_rearFollowsFront(rearFollowsFront) {
    for (int i = 0; i < kOutputCount; ++i) {
        OnCommand(CheckId(i), [this, i] { OnCheck(i); });
        OnControl(ListId(i), CBN_SELCHANGE, [this, i] { OnListChange(i); });
        OnControl(EditId(i), EN_KILLFOCUS, [this, i] { OnEditDone(i); });
    }
}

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
        const int item = AddComboItem(ListId(output), text, resolution);
        if (resolution == m_choice.resolution[output] && selected < 0)
            selected = item;
    }
    // The custom entry carries 0: it keeps the resolution there is.
    const int custom = AddComboItem(ListId(output), m_offered.customText, 0);
    SendMessageA(list, CB_SETCURSEL, selected >= 0 ? selected : custom, 0);
}

void CMultiImagePage::ShowChoice() {
    for (int i = 0; i < kOutputCount; ++i) {
        CheckItem(CheckId(i), m_choice.enabled[i]);
        EnableItem(CheckId(i), m_choice.checkUsable[i]);
        EnableItem(ListId(i), m_choice.listUsable[i]);
        const bool custom = SelectedComboItemData(ListId(i)) == 0;
        CString text;
        text.Format("%d", m_choice.resolution[i]);
        SetDlgItemText(EditId(i), text);
        EnableItem(EditId(i), custom && m_choice.listUsable[i]);
    }
}

void CMultiImagePage::OnCheck(int output) {
    const bool checked = IsItemChecked(CheckId(output));
    m_choice.enabled[output] = checked;
    m_settings.multiImage.enabled[output] = checked ? 1 : 0;
    // A front output clicked while the rear follows the front: the rear too.
    if (m_rearFollowsFront && output < kRearColor) {
        m_choice.enabled[output + 3] = checked;
        m_settings.multiImage.enabled[output + 3] = checked ? 1 : 0;
        CheckItem(CheckId(output + 3), checked);
    }
}

void CMultiImagePage::OnListChange(int output) {
    const LPARAM data = SelectedComboItemData(ListId(output));
    if (data == -1)
        return;
    const auto resolution = static_cast<int32_t>(data);
    // The custom entry keeps the resolution there is and lets the user type one.
    if (resolution != 0)
        m_choice.resolution[output] = resolution;
    CString text;
    text.Format("%d", m_choice.resolution[output]);
    SetDlgItemText(EditId(output), text);
    EnableItem(EditId(output), resolution == 0);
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

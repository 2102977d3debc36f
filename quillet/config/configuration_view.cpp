#include "quillet/config/configuration_view.h"

#include <commctrl.h>

#include <string>

#include "family/scan_library.h"
#include "family/utility_plugin.h"
#include "framework/family_library.h"
#include "framework/html_help.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/common/resource.h"
#include "quillet/config/config_export.h"
#include "quillet/config/global_settings_dlg.h"

namespace {
constexpr COLORREF kSelectedTextBackground = 0xFFFF00; // cyan
constexpr int kDescriptionChars = 200;
constexpr DWORD kHelpContext = 1000;
} // namespace

ConfigurationView::ConfigurationView(SharedSettings& settings, ManagerButtons& buttons, CDialogBase& window,
                                     StoreReadEvents& events, UINT applyMessage)
    : m_settings(settings), m_buttons(buttons), m_window(window), m_events(events), m_applyMessage(applyMessage) {}

void ConfigurationView::BeginButtonList(int iconSize) {
    m_listReady = m_list.Create(m_window.GetDlgItem(IDC_BUTTON_LIST), iconSize);
}

void ConfigurationView::AddTemplate(const TemplateEntry& entry) {
    m_window.AddComboItem(IDC_TEMPLATE, entry.name.c_str(), entry.number - 1);
}

bool ConfigurationView::AddButtonImage(const ButtonEntry& button) {
    return m_listReady && m_list.SetImage(-1, button.icon);
}

void ConfigurationView::Fill() {
    TakeSnapshot();
    m_list.Fill(m_buttons.store.buttons);
    int first = m_buttons.Count() - 1;
    for (int p = 0; p < m_buttons.Count(); ++p) {
        if (m_buttons.At(p).templ->unavailable == 0) {
            first = p;
            break;
        }
    }
    SelectButton(first);
}

void ConfigurationView::Started() {
    m_buttons.global = ReadGlobalSettings(m_settings);
    m_window.EnableItem(IDC_APPLY, false);
    m_started = true;
}

void ConfigurationView::ShowExportButton(bool show) { m_window.ShowItem(IDC_EXPORT, show); }

void ConfigurationView::TakeSnapshot() {
    m_snapshot.clear();
    for (const auto& b : m_buttons.store.buttons)
        m_snapshot.push_back({b->number, b->characteristic, b->templateNumber, b->state, b->textEditable, b->text,
                              b->templ});
}

void ConfigurationView::SelectButton(int position) {
    if (position < 0 || position >= m_buttons.Count())
        return;
    if (SelectedValid() && m_selected != position)
        PluginHost::ShowView(m_buttons.At(m_selected), false);
    m_selected = position;
    ButtonEntry& button = m_buttons.At(position);
    m_window.SelectComboItemByData(IDC_TEMPLATE, button.templateNumber - 1);
    PluginHost::ShowView(button, true);
    m_list.Select(position);
    SetFocus(m_list.Handle());
    m_fillingControls = true;
    m_window.SetDlgItemText(IDC_DESCRIPTION, button.description);
    m_fillingControls = false;
    SendMessageA(m_window.GetDlgItem(IDC_DESCRIPTION), EM_SETREADONLY, button.textEditable ? FALSE : TRUE, 0);
    m_window.EnableItem(IDC_TEMPLATE, button.characteristic == 1);
}

void ConfigurationView::Open(bool jobRunning) {
    HWND window = m_window.GetSafeHwnd();
    if (!jobRunning && !IsWindowVisible(window) && m_buttons.Count() > 0) {
        SelectButton(0);
        m_window.EnableItem(IDC_TEMPLATE, m_buttons.At(0).characteristic == 1);
        ShowWindow(window, SW_SHOW);
    }
    SetForegroundWindow(window);
}

void ConfigurationView::OnSettingsNotice(LPARAM change) {
    if (change == 1) {
        m_window.EnableItem(IDC_APPLY, true);
        if (SelectedValid())
            m_buttons.At(m_selected).changed = true;
    } else if (change == 2) {
        for (const auto& button : m_buttons.store.buttons)
            PluginHost::Notify(*button);
    }
}

void ConfigurationView::ReplaceButtonIcon(int position, HICON icon) {
    if (position < 1 || position > m_buttons.Count())
        return;
    ButtonEntry& button = m_buttons.At(position - 1);
    if (icon || button.ownIcon) {
        button.ownedIcon.reset();
        button.ownIcon = false;
    }
    if (icon) {
        button.ownedIcon.reset(icon);
        button.ownIcon = true;
        button.icon = icon;
    } else {
        button.icon = m_buttons.TemplateIcon(button.templateNumber);
    }
    if (button.icon)
        m_list.SetImage(position - 1, button.icon);
    ListView_RedrawItems(m_list.Handle(), position - 1, position - 1);
}

LRESULT ConfigurationView::OnButtonValue(WPARAM wParam, LPARAM lParam) {
    const auto value = static_cast<int32_t>(lParam);
    if (!m_templateChange && wParam != 0) {
        m_buttonValues[static_cast<int>(wParam)] = value;
        if (wParam == 1)
            m_currentButtonValue = value;
    } else {
        m_currentButtonValue = value;
    }
    return 0;
}

bool ConfigurationView::EndLabelEditOnEnter(const MSG& message) {
    HWND labelEdit = m_list.Handle() ? ListView_GetEditControl(m_list.Handle()) : nullptr;
    if (!labelEdit || message.hwnd != labelEdit)
        return false;
    DispatchMessageA(&message);
    return true;
}

LRESULT ConfigurationView::OnListCustomDraw(LPARAM lParam) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && static_cast<int>(draw->nmcd.dwItemSpec) == m_selected)
        draw->clrTextBk = kSelectedTextBackground;
    return CDRF_DODEFAULT;
}

LRESULT ConfigurationView::OnBeginLabelEdit(LPARAM lParam) {
    // Non-zero refuses the edit: only "Text Editable" buttons are renamed.
    const auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = info->item.iItem;
    if (!SendMessageA(m_list.Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return TRUE;
    return item.lParam == 0;
}

LRESULT ConfigurationView::OnEndLabelEdit(LPARAM lParam) {
    const auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    const int position = info->item.iItem;
    if (position < 0 || position >= m_buttons.Count())
        return FALSE;
    ButtonEntry& button = m_buttons.At(position);
    MarkChanged(button);
    // A cancelled edit has no text; an empty name is refused and the old one stays.
    if (!info->item.pszText || !*info->item.pszText)
        return FALSE;
    button.text = info->item.pszText;
    if (onRenamed)
        onRenamed(position + 1, button.text);
    return TRUE;
}

LRESULT ConfigurationView::OnListItemChanged(LPARAM lParam) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
    if (!m_started || !(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) ||
        (change->uOldState & LVIS_SELECTED))
        return 0;
    const int position = change->iItem;
    if (position < 0 || position >= m_buttons.Count() || position == m_selected)
        return 0;
    m_currentButtonValue = m_buttonValues[position + 1];
    SelectButton(position);
    // The old item loses its cyan background.
    InvalidateRect(m_list.Handle(), nullptr, TRUE);
    return 0;
}

void ConfigurationView::MarkChanged(ButtonEntry& button) {
    button.changed = true;
    m_window.EnableItem(IDC_APPLY, true);
}

void ConfigurationView::CopyPluginMultiImage(const ButtonEntry& button) {
    if (button.pluginTable && button.context.multiImage)
        m_settings.multiImage = *button.context.multiImage;
}

void ConfigurationView::GiveThresholds(ButtonEntry& button) {
    BlankPageLevel thresholds{};
    if (m_buttons.global.CurrentThresholds(thresholds))
        PluginHost::SetThresholds(button, thresholds.data());
}

bool ConfigurationView::Reattach(int position, int number) {
    ButtonEntry& button = m_buttons.At(position);
    HICON templateIcon = m_buttons.TemplateIcon(button.templateNumber);
    HICON firstIcon = m_buttons.TemplateIcon(1);
    // The new template's plug-in finds the button's settings made from its "Default".
    CRegExt settings;
    MakeButtonSettingsKey(m_settings.managerKeyPath, button.templ->keyPath, button.number, m_events, settings);
    if (!m_buttons.host->Attach(button, number, templateIcon, firstIcon))
        return false;
    m_list.SetImage(position, button.icon);
    return true;
}

void ConfigurationView::OnTemplateChange() {
    if (!SelectedValid())
        return;
    const LPARAM data = m_window.SelectedComboItemData(IDC_TEMPLATE);
    if (data < 0)
        return;
    const auto index = static_cast<size_t>(data);
    if (index >= m_buttons.store.templates.size())
        return;
    ButtonEntry& button = m_buttons.At(m_selected);
    m_templateChange = true;
    button.changed = true;
    PluginHost::ShowView(button, false);
    PluginHost::Release(button);
    button.templ = m_buttons.store.templates[index].get();
    button.templateNumber = static_cast<int>(index) + 1;
    // A plug-in that cannot be attached leaves the button without one: its
    // menu entry stays disabled until another template is chosen.
    if (Reattach(m_selected, button.number)) {
        PluginHost::Refresh(button);
        GiveThresholds(button);
        CopyPluginMultiImage(button);
        PluginHost::ShowView(button, true);
    }
    ListView_RedrawItems(m_list.Handle(), m_selected, m_selected);
    MarkChanged(button);

    CRegExt settingsKey;
    if (MakeButtonSettingsKey(m_settings.managerKeyPath, button.templ->keyPath, button.number, m_events, settingsKey))
        button.description = settingsKey.GetString("Description", "").Left(kDescriptionChars);
    m_currentButtonValue = m_buttonValues[button.number];
    m_fillingControls = true;
    m_window.SetDlgItemText(IDC_DESCRIPTION, button.description);
    m_fillingControls = false;
    m_templateChange = false;
}

void ConfigurationView::OnDescriptionChange() {
    if (m_fillingControls || !m_started || !SelectedValid())
        return;
    ButtonEntry& button = m_buttons.At(m_selected);
    button.description = m_window.GetDlgItemText(IDC_DESCRIPTION);
    m_typedDescriptions.insert(button.number);
    MarkChanged(button);
}

void ConfigurationView::OnApply() {
    CRegExt manager;
    if (manager.OpenReadWrite(HKEY_CURRENT_USER, m_settings.managerKeyPath)) {
        manager.SetInt("Remove Blank Page Sensitivity", m_buttons.global.sensitivity);
        manager.SetInt("Display Blank Page Message", m_settings.displayBlankPageMessage);
        manager.SetInt("Custom Paper Size Unit", m_settings.customPaperSizeUnit);
        manager.SetInt("Custom Paper Size Is Center", m_settings.customPaperSizeIsCenter ? 1 : 0);
    }
    WriteEdgeFill(m_settings);

    BlankPageLevel thresholds{};
    const bool haveThresholds = m_buttons.global.CurrentThresholds(thresholds);
    for (const auto& entry : m_buttons.store.buttons) {
        ButtonEntry& button = *entry;
        // A button key deleted meanwhile is left alone; the plug-in still
        // gets what the user typed.
        CRegExt key;
        if (key.OpenReadWrite(HKEY_CURRENT_USER, m_settings.managerKeyPath + "\\Button\\" + std::to_string(button.number).c_str())) {
            key.SetString("Button Text", button.text);
            key.SetInt("Application Type", button.templateNumber);
        }
        if (button.changed || m_typedDescriptions.count(button.number)) {
            if (button.pluginTable)
                if (auto describe = Slot<UtilityTextFn>(button.pluginTable, utility_slot::kSetDescription))
                    describe(&button.context, button.description);
            button.changed = false;
        }
        if (button.state && haveThresholds)
            PluginHost::SetThresholds(button, thresholds.data());
    }
    m_typedDescriptions.clear();
    if (m_settings.scanTable)
        if (auto applied = Slot<ScanCheckFn>(m_settings.scanTable, scan_slot::kSettingsApplied))
            applied();
    TakeSnapshot();
    m_window.EnableItem(IDC_APPLY, false);
}

void ConfigurationView::CancelChanges() {
    if (m_settings.scanTable)
        if (auto check = Slot<ScanCheckFn>(m_settings.scanTable, scan_slot::kStartupCheck))
            check();
    for (int p = 0; p < m_buttons.Count(); ++p) {
        ButtonEntry& button = m_buttons.At(p);
        if (!button.changed)
            continue;
        if (button.characteristic == 1 && static_cast<size_t>(p) < m_snapshot.size()) {
            button.changed = false;
            if (p == m_selected)
                PluginHost::ShowView(button, false);
            PluginHost::Release(button);
            button.templateNumber = m_snapshot[p].templateNumber;
            button.templ = m_snapshot[p].templ;
            if (Reattach(p, 0)) {
                PluginHost::Refresh(button);
                CopyPluginMultiImage(button);
            }
            ListView_RedrawItems(m_list.Handle(), p, p);
        } else {
            if (button.pluginTable)
                if (auto revert = Slot<UtilityFn>(button.pluginTable, utility_slot::kRevert))
                    revert(&button.context);
        }
        GiveThresholds(button);
    }
    m_window.EnableItem(IDC_APPLY, false);
    // The controls show the restored template of the selected button.
    if (SelectedValid()) {
        const int selected = m_selected;
        m_selected = -1;
        SelectButton(selected);
    }
}

void ConfigurationView::OnHelp() {
    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    const CString file = manager.GetString("Help File", "");
    if (file.IsEmpty() || !FileExists(file))
        return;
    ShowHelpContext(m_window.GetSafeHwnd(), file, kHelpContext);
}

void ConfigurationView::OnGlobalSettings() {
    if (!SelectedValid())
        return;
    ButtonEntry& button = m_buttons.At(m_selected);
    GlobalSettingsInputs inputs;
    inputs.pages = m_buttons.global.pages;
    inputs.levelCount = static_cast<int>(m_buttons.global.levels.size());
    inputs.sensitivity = m_buttons.global.sensitivity;
    inputs.buttonValue = m_currentButtonValue;
    inputs.multiImageSupported = button.pluginTable && button.context.available != 0 && button.context.multiImage;
    if (inputs.multiImageSupported)
        inputs.plugin = *button.context.multiImage;
    CGlobalSettingsDlg dialog(m_settings, inputs, m_window.GetSafeHwnd());
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.HasBlankPage())
        m_buttons.global.sensitivity = dialog.Sensitivity();
    SendMessageA(m_window.GetSafeHwnd(), m_applyMessage, kApplyNotifySettings, 1);
}

void ConfigurationView::OnExport() {
    std::vector<ExportedButton> buttons;
    for (const auto& button : m_buttons.store.buttons)
        buttons.push_back({button->number, button->templ ? button->templ->keyPath : CString()});
    ExportToIni(m_settings, m_window.GetSafeHwnd(), buttons);
}

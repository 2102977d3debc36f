#include "quillet/config/quillet_dlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "family/common_service.h"
#include "family/scan_library.h"
#include "framework/app.h"
#include "framework/family_library.h"
#include "framework/html_help.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/config/config_export.h"
#include "quillet/config/global_settings_dlg.h"
#include "quillet/common/button_commands.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"

namespace {
constexpr UINT kDefaultCommand = ID_BUTTON_CONFIGURATION;
constexpr int kTooltipBytes = 200;
constexpr char kOnLineDefault[] = "Scanner ready!";
constexpr char kOffLineDefault[] = "Scanner not found!";
constexpr COLORREF kSelectedTextBackground = 0xFFFF00; // cyan
constexpr int kDescriptionChars = 200;
constexpr DWORD kHelpContext = 1000;
} // namespace

CQuilletDlg::CQuilletDlg(SharedSettings& settings, const MainDialogInputs& inputs)
    : CDialogBase(IDD_QUILLET_DIALOG), m_settings(settings), m_inputs(inputs) {
    m_trayMessage = RegisterWindowMessageA(m_settings.productName);
    m_applyMessage = RegisterWindowMessageA(kApplyNotificationName);
    // The buttons' commands; positions beyond the list never run anything.
    // Registered first, so that the fixed commands inside the range win.
    OnCommandRange(ID_EXECUTE_FIRST, ID_EXECUTE_FIRST + 999, [this](UINT id) {
        const int position = static_cast<int>(id - ID_EXECUTE_FIRST) + 1;
        if (position <= ButtonCount())
            RunButton(position);
    });
    OnCommand(ID_EXIT, [this] { OnExit(); });
    OnCommand(ID_QUIT, [this] {
        if (m_inputs.quitWithoutAsking)
            *m_inputs.quitWithoutAsking = true;
    });
    OnCommand(ID_BUTTON_CONFIGURATION, [this] { OnButtonConfiguration(); });
    OnCommand(ID_SCANNER_UTILITY, [this] { OnScannerUtility(); });
    OnCommand(ID_EJECT_FORWARD, [this] { OnEject(0); });
    OnCommand(ID_EJECT_BACKWARD, [this] { OnEject(1); });
    OnMessage(m_trayMessage, [this](WPARAM wParam, LPARAM lParam) {
        const bool busy = m_running || (m_inputs.busy && *m_inputs.busy);
        return m_tray.OnCallback(wParam, lParam, busy, IsConnected());
    });
    OnMessage(m_applyMessage, [this](WPARAM wParam, LPARAM lParam) { return OnApplyNotification(wParam, lParam); });
    OnMessage(kMessageShowTrayIcon, [this](WPARAM, LPARAM) {
        if (!m_hidden)
            m_tray.Show(IsConnected() ? m_connectedIcon : m_disconnectedIcon, true);
        return LRESULT(0);
    });
    OnMessage(kMessageButtonValue, [this](WPARAM wParam, LPARAM lParam) { return OnButtonValue(wParam, lParam); });
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        return LRESULT(0);
    });
    OnCommand(IDC_APPLY, [this] { OnApply(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    OnCommand(IDC_GLOBAL_SETTINGS, [this] { OnGlobalSettings(); });
    OnCommand(IDC_EXPORT, [this] { OnExport(); });
    OnNotify(IDC_BUTTON_LIST, NM_CUSTOMDRAW, [this](WPARAM, LPARAM lParam) { return OnListCustomDraw(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_BEGINLABELEDITA, [this](WPARAM, LPARAM lParam) { return OnBeginLabelEdit(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_ENDLABELEDITA, [this](WPARAM, LPARAM lParam) { return OnEndLabelEdit(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_ITEMCHANGED, [this](WPARAM, LPARAM lParam) { return OnListItemChanged(lParam); });
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        m_snapshot.clear();
        return LRESULT(0);
    });
}

CQuilletDlg::~CQuilletDlg() {
    ReleasePlugins();
    if (m_watcher)
        m_watcher->DialogGone();
    // A GDI object an outside component left in the shared record goes with the dialog.
    if (m_settings.gdiObject) {
        DeleteObject(m_settings.gdiObject);
        m_settings.gdiObject = nullptr;
    }
}

BOOL CQuilletDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HWND window = GetSafeHwnd();
    m_iconNoticeGuarded = m_iconNotice.Install(m_applyMessage, kApplyNotifyIcon);
    const CString about = LoadResString(IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        HMENU system = GetSystemMenu(window, FALSE);
        AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(system, MF_STRING, IDM_ABOUTBOX, about);
    }
    // The icon was loaded at start-up, so that message boxes shown before the
    // window existed carried it too.
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_settings.appIcon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_settings.appIcon));

    RECT area{};
    GetWindowRect(GetDlgItem(IDC_SETTINGS_AREA), &area);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
    m_host = std::make_unique<PluginHost>(m_settings, this, area);
    m_store = ReadButtonStore(m_settings.managerKeyPath, *this);
    if (m_store.buttons.empty()) {
        // Nothing to offer: the window stays hidden, without a tray icon,
        // until a second start tells the program to quit.
        return TRUE;
    }

    TakeSnapshot();
    m_list.Fill(m_store.buttons);
    int first = ButtonCount() - 1;
    for (int p = 0; p < ButtonCount(); ++p) {
        if (m_store.buttons[p]->templ->unavailable == 0) {
            first = p;
            break;
        }
    }
    SelectButton(first);

    m_menu.Load(CApp::Get() ? CApp::Get()->GetResourceModule() : GetModuleHandleA(nullptr),
                !m_inputs.scannerUtility.IsEmpty() && FileExists(m_inputs.scannerUtility));
    std::vector<CString> texts;
    for (const auto& button : m_store.buttons)
        texts.push_back(button->text);
    m_menu.SetButtons(texts);
    m_settings.ejectDirection = 0;
    UpdateEjectMenu();

    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    m_hidden = manager.GetBool("Hide", false);
    if (!m_hidden)
        m_tray.Configure(window, m_trayMessage, m_menu.Popup(), kDefaultCommand, &CQuilletDlg::MenuMayOpen, this);
    ReadProgramValues(m_settings);

    // The outside components' GDI object is theirs to set from here on.
    m_settings.gdiObject = nullptr;
    const CString onLine = manager.GetString("On Line Tooltips", kOnLineDefault).Left(kTooltipBytes - 1);
    const CString offLine = manager.GetString("Off Line Tooltips", kOffLineDefault).Left(kTooltipBytes - 1);
    m_connectedIcon = m_tray.AddIcon(m_settings.programFolder + "Connect.ico", onLine);
    m_disconnectedIcon = m_tray.AddIcon(m_settings.programFolder + "Disconnect.ico", offLine);
    if (!m_hidden)
        ShowTrayState();

    m_global = ReadGlobalSettings(m_settings);
    EnableWindow(GetDlgItem(IDC_APPLY), FALSE);
    UpdateData(FALSE);
    m_initialised = true;

    const bool busy = m_inputs.busy && *m_inputs.busy;
    if (IsConnected()) {
        RunFirstConnectionActions();
        const UINT command = PendingButtonCommand(m_inputs.pendingButton);
        if (command && !busy)
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else if (m_inputs.pendingButton != -1) {
        ShowQuilletMessage(m_settings, window, QuilletMessage::kNoScanner, MB_ICONHAND);
    }

    if (manager.GetInt("Export to Ini Enabled", 0) == 0)
        ShowWindow(GetDlgItem(IDC_EXPORT), SW_HIDE);
    if (!m_inputs.commandLineEmpty && m_inputs.pendingButton != -1)
        ShowWindow(GetDlgItem(IDC_EXPORT), m_inputs.showExport ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CQuilletDlg::BeginButtonList(int iconSize) {
    m_listReady = m_list.Create(GetDlgItem(IDC_BUTTON_LIST), iconSize);
}

HICON CQuilletDlg::ProbeTemplate(TemplateEntry& entry) {
    HICON icon = m_host->Probe(entry);
    HWND combo = GetDlgItem(IDC_TEMPLATE);
    const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    if (item >= 0)
        SendMessageA(combo, CB_SETITEMDATA, item, entry.number - 1);
    return icon;
}

bool CQuilletDlg::AttachButton(ButtonEntry& button, HICON templateIcon, HICON firstTemplateIcon) {
    if (!m_host->Attach(button, button.number, templateIcon, firstTemplateIcon))
        return false;
    if (!m_listReady || !m_list.SetImage(-1, button.icon)) {
        PluginHost::Release(button);
        return false;
    }
    return true;
}

bool CQuilletDlg::CopyDefaultSettings(const CString& templateKeyPath, int number) {
    if (!m_settings.commonTable)
        return false;
    auto copy = Slot<CommonCopyKeyFn>(m_settings.commonTable, common_slot::kCopyKey);
    if (!copy)
        return false;
    const CString templatePath = m_settings.managerKeyPath + "\\" + templateKeyPath;
    CString destination;
    destination.Format("%s\\%d", templatePath.c_str(), number);
    return copy(HKEY_CURRENT_USER, templatePath + "\\Default", HKEY_CURRENT_USER, destination) != 0;
}

void CQuilletDlg::TakeSnapshot() {
    m_snapshot.clear();
    for (const auto& b : m_store.buttons)
        m_snapshot.push_back({b->number, b->characteristic, b->templateNumber, b->state, b->textEditable, b->text,
                              b->templ});
}

void CQuilletDlg::SelectButton(int position) {
    if (position < 0 || position >= ButtonCount())
        return;
    if (m_selected >= 0 && m_selected < ButtonCount() && m_selected != position)
        PluginHost::ShowView(*m_store.buttons[m_selected], false);
    m_selected = position;
    ButtonEntry& button = *m_store.buttons[position];
    HWND combo = GetDlgItem(IDC_TEMPLATE);
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (SendMessageA(combo, CB_GETITEMDATA, i, 0) == button.templateNumber - 1) {
            SendMessageA(combo, CB_SETCURSEL, i, 0);
            break;
        }
    }
    PluginHost::ShowView(button, true);
    m_list.Select(position);
    SetFocus(m_list.Handle());
    m_fillingControls = true;
    SetDlgItemText(IDC_DESCRIPTION, button.description);
    m_fillingControls = false;
    SendMessageA(GetDlgItem(IDC_DESCRIPTION), EM_SETREADONLY, button.textEditable ? FALSE : TRUE, 0);
    EnableWindow(combo, button.characteristic == 1);
}

void CQuilletDlg::ShowTrayState() { m_tray.Show(IsConnected() ? m_connectedIcon : m_disconnectedIcon, false); }

void CQuilletDlg::UpdateEjectMenu() {
    const bool connected = IsConnected();
    CRegExt product;
    DWORD direction = 0;
    const bool read = connected && product.OpenReadOnly(HKEY_CURRENT_USER, m_settings.productKeyPath) &&
                      product.QueryDWORD("Paper Eject Direction", direction);
    const EjectMenuChange change = DecideEjectMenu(connected, read, direction);
    if (change == EjectMenuChange::kForward || change == EjectMenuChange::kBackward)
        m_settings.ejectDirection = static_cast<int32_t>(direction);
    m_menu.ApplyEject(change);
}

void CQuilletDlg::RunFirstConnectionActions() {
    if (!m_firstConnection)
        return;
    m_firstConnection = false;
    BlankPageLevel thresholds{};
    const bool haveThresholds = m_global.CurrentThresholds(thresholds);
    for (const auto& button : m_store.buttons) {
        if (!button->state)
            continue;
        PluginHost::Refresh(*button);
        if (haveThresholds)
            PluginHost::SetThresholds(*button, thresholds.data());
    }
    const bool showBlankPage = ReadShowBlankPageControls(m_settings);
    if (m_global.pages.edgeFillHide && !showBlankPage && !m_global.pages.showMultiImage)
        ShowWindow(GetDlgItem(IDC_GLOBAL_SETTINGS), SW_HIDE);
}

int CQuilletDlg::OnScannerEvent(int type, int value) {
    switch (type) {
    case kScanEventConnection:
        if (!m_hidden)
            m_tray.Show(value ? m_connectedIcon : m_disconnectedIcon, false);
        m_settings.connection = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value));
        if (value && m_initialised)
            RunFirstConnectionActions();
        if (m_initialised)
            UpdateEjectMenu();
        if (!value)
            ShowWindow(GetSafeHwnd(), SW_HIDE);
        return 2;
    case kScanEventButton:
        // Only a listed button's position runs anything: beside the buttons'
        // commands lie Exit, Quit, the scanner utility and the eject entries,
        // and a scanner with more buttons than are set up, or a stray value,
        // must reach none of them.
        if (value >= 1 && value <= ButtonCount() && !(m_inputs.busy && *m_inputs.busy) && !m_running && !m_hidden) {
            if (const UINT command = PendingButtonCommand(value - 1))
                PostMessageA(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
        }
        return 1;
    default:
        return 2;
    }
}

void CQuilletDlg::OnButtonConfiguration() {
    HWND window = GetSafeHwnd();
    if (!m_running && !IsWindowVisible(window) && ButtonCount() > 0) {
        SelectButton(0);
        EnableWindow(GetDlgItem(IDC_TEMPLATE), m_store.buttons[0]->characteristic == 1);
        ShowWindow(window, SW_SHOW);
    }
    SetForegroundWindow(window);
}

void CQuilletDlg::RunButton(int position) {
    // A job already runs (its process may let a posted command through while
    // the plug-in waits): one job at a time.
    if (m_running || position < 1 || position > ButtonCount())
        return;
    HWND window = GetSafeHwnd();
    if (m_inputs.busy)
        *m_inputs.busy = true;
    m_running = true;
    EnableWindow(window, FALSE);
    PluginHost::Execute(*m_store.buttons[position - 1]);
    EnableWindow(window, TRUE);
    m_running = false;
    if (m_inputs.busy)
        *m_inputs.busy = false;
    // An Exit that arrived during the job is carried out now, with the
    // plug-in no longer inside its execute operation.
    if (m_exitAfterJob) {
        m_exitAfterJob = false;
        OnExit();
    }
}

void CQuilletDlg::OnScannerUtility() {
    CString program = m_inputs.scannerUtility;
    if (program.IsEmpty()) {
        CRegExt utility;
        if (utility.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath + "\\Scanner Utility"))
            program = utility.GetString("Exe", "");
    }
    if (program.IsEmpty() || !FileExists(program))
        return;
    ShellExecuteA(GetSafeHwnd(), "open", program, nullptr, nullptr, SW_SHOWNORMAL);
}

void CQuilletDlg::OnEject(DWORD direction) {
    CRegExt product;
    if (!product.OpenReadWrite(HKEY_CURRENT_USER, m_settings.productKeyPath) ||
        !product.SetDWORD("Paper Eject Direction", direction))
        return;
    m_menu.CheckEject(direction);
    m_settings.ejectDirection = static_cast<int32_t>(direction);
}

void CQuilletDlg::OnExit() {
    if (m_running) {
        m_exitAfterJob = true;
        return;
    }
    const bool askFirst = !(m_inputs.quitWithoutAsking && *m_inputs.quitWithoutAsking);
    if (askFirst && ShowQuilletMessage(m_settings, GetSafeHwnd(), QuilletMessage::kQuitQuestion,
                                       MB_YESNO | MB_ICONINFORMATION, m_settings.quilletName) != IDYES)
        return;
    m_tray.Show(-1, false);
    DestroyWindow(GetSafeHwnd());
    PostQuitMessage(0);
}

LRESULT CQuilletDlg::OnApplyNotification(WPARAM wParam, LPARAM lParam) {
    if (wParam == kApplyNotifySettings) {
        if (lParam == 1) {
            EnableWindow(GetDlgItem(IDC_APPLY), TRUE);
            if (m_selected >= 0 && m_selected < ButtonCount())
                m_store.buttons[m_selected]->changed = true;
        } else if (lParam == 2) {
            for (const auto& button : m_store.buttons)
                PluginHost::Notify(*button);
        }
    } else if (wParam == kApplyNotifyIcon && lParam && m_iconNoticeGuarded && SameThreadMessage::FromThisThread()) {
        const auto* change = reinterpret_cast<const ButtonIconChange*>(lParam);
        ReplaceButtonIcon(change->position, change->icon);
    }
    return 0;
}

void CQuilletDlg::ReplaceButtonIcon(int position, HICON icon) {
    if (position < 1 || position > ButtonCount())
        return;
    ButtonEntry& button = *m_store.buttons[position - 1];
    if (icon || button.ownIcon) {
        button.ownedIcon.reset();
        button.ownIcon = false;
    }
    if (icon) {
        button.ownedIcon.reset(icon);
        button.ownIcon = true;
        button.icon = icon;
    } else {
        const size_t index = static_cast<size_t>(button.templateNumber - 1);
        button.icon = index < m_store.templateIcons.size() ? m_store.templateIcons[index].get() : nullptr;
    }
    if (button.icon)
        m_list.SetImage(position - 1, button.icon);
    ListView_RedrawItems(m_list.Handle(), position - 1, position - 1);
}

LRESULT CQuilletDlg::OnButtonValue(WPARAM wParam, LPARAM lParam) {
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

int CQuilletDlg::MenuMayOpen(int argument, void* context) {
    if (argument != 0)
        return 0;
    auto* dialog = static_cast<CQuilletDlg*>(context);
    std::vector<ExecuteEntry> entries;
    for (const auto& button : dialog->m_store.buttons)
        entries.push_back({button->templ->unavailable == 0, PluginHost::Ready(*button)});
    dialog->m_menu.ApplyStates(DecideMenuStates(dialog->IsConnected(), entries));
    return 1;
}

bool CQuilletDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Control notifications other than clicks: the template list and the description.
    if (message == WM_COMMAND && lParam) {
        if (LOWORD(wParam) == IDC_TEMPLATE && HIWORD(wParam) == CBN_SELCHANGE) {
            OnTemplateChange();
            result = 0;
            return true;
        }
        if (LOWORD(wParam) == IDC_DESCRIPTION && HIWORD(wParam) == EN_CHANGE) {
            OnDescriptionChange();
            result = 0;
            return true;
        }
        return false;
    }
    // Only the about entry is ours; every other system command keeps its
    // default handling.
    if (message != WM_SYSCOMMAND || (wParam & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CDialogBase about(IDD_ABOUTBOX, GetSafeHwnd());
    about.DoModal();
    result = 0;
    return true;
}

BOOL CQuilletDlg::PreTranslateMessage(MSG* message) {
    // Enter never closes the dialog. In a button name being edited it ends
    // the edit, as it does in any list.
    if (message->message != WM_KEYDOWN || message->wParam != VK_RETURN)
        return FALSE;
    HWND labelEdit = m_list.Handle() ? ListView_GetEditControl(m_list.Handle()) : nullptr;
    if (labelEdit && message->hwnd == labelEdit)
        DispatchMessageA(message);
    return TRUE;
}

void CQuilletDlg::OnOK() {
    OnApply();
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CQuilletDlg::OnCancel() {
    CancelChanges();
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CQuilletDlg::PostNcDestroy() { ReleasePlugins(); }

void CQuilletDlg::ReleasePlugins() {
    // Every plug-in is detached before its library goes, then the icons the
    // buttons and templates own.
    for (auto& button : m_store.buttons)
        PluginHost::Release(*button);
    m_store.buttons.clear();
    m_store.templateIcons.clear();
    m_store.templates.clear();
}

LRESULT CQuilletDlg::OnListCustomDraw(LPARAM lParam) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && static_cast<int>(draw->nmcd.dwItemSpec) == m_selected)
        draw->clrTextBk = kSelectedTextBackground;
    return CDRF_DODEFAULT;
}

LRESULT CQuilletDlg::OnBeginLabelEdit(LPARAM lParam) {
    // Non-zero refuses the edit: only "Text Editable" buttons are renamed.
    const auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = info->item.iItem;
    if (!SendMessageA(m_list.Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return TRUE;
    return item.lParam == 0;
}

LRESULT CQuilletDlg::OnEndLabelEdit(LPARAM lParam) {
    const auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    const int position = info->item.iItem;
    if (position < 0 || position >= ButtonCount())
        return FALSE;
    ButtonEntry& button = *m_store.buttons[position];
    MarkChanged(button);
    // A cancelled edit has no text; an empty name is refused and the old one stays.
    if (!info->item.pszText || !*info->item.pszText)
        return FALSE;
    button.text = info->item.pszText;
    m_menu.RenameButton(position + 1, button.text);
    return TRUE;
}

LRESULT CQuilletDlg::OnListItemChanged(LPARAM lParam) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
    if (!m_initialised || !(change->uChanged & LVIF_STATE) || !(change->uNewState & LVIS_SELECTED) ||
        (change->uOldState & LVIS_SELECTED))
        return 0;
    const int position = change->iItem;
    if (position < 0 || position >= ButtonCount() || position == m_selected)
        return 0;
    m_currentButtonValue = m_buttonValues[position + 1];
    SelectButton(position);
    // The old item loses its cyan background.
    InvalidateRect(m_list.Handle(), nullptr, TRUE);
    return 0;
}

void CQuilletDlg::MarkChanged(ButtonEntry& button) {
    button.changed = true;
    EnableWindow(GetDlgItem(IDC_APPLY), TRUE);
}

void CQuilletDlg::CopyPluginMultiImage(const ButtonEntry& button) {
    if (button.pluginTable && button.context.multiImage)
        m_settings.multiImage = *button.context.multiImage;
}

void CQuilletDlg::GiveThresholds(ButtonEntry& button) {
    BlankPageLevel thresholds{};
    if (m_global.CurrentThresholds(thresholds))
        PluginHost::SetThresholds(button, thresholds.data());
}

bool CQuilletDlg::Reattach(int position, int number) {
    ButtonEntry& button = *m_store.buttons[position];
    const size_t index = static_cast<size_t>(button.templateNumber - 1);
    HICON templateIcon = index < m_store.templateIcons.size() ? m_store.templateIcons[index].get() : nullptr;
    HICON firstIcon = m_store.templateIcons.empty() ? nullptr : m_store.templateIcons[0].get();
    // The new template's plug-in finds the button's settings made from its "Default".
    CRegExt settings;
    MakeButtonSettingsKey(m_settings.managerKeyPath, button.templ->keyPath, button.number, *this, settings);
    if (!m_host->Attach(button, number, templateIcon, firstIcon))
        return false;
    m_list.SetImage(position, button.icon);
    return true;
}

void CQuilletDlg::OnTemplateChange() {
    if (!SelectedValid())
        return;
    HWND combo = GetDlgItem(IDC_TEMPLATE);
    const LRESULT item = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (item < 0)
        return;
    const auto index = static_cast<size_t>(SendMessageA(combo, CB_GETITEMDATA, item, 0));
    if (index >= m_store.templates.size())
        return;
    ButtonEntry& button = *m_store.buttons[m_selected];
    m_templateChange = true;
    button.changed = true;
    PluginHost::ShowView(button, false);
    PluginHost::Release(button);
    button.templ = m_store.templates[index].get();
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
    if (MakeButtonSettingsKey(m_settings.managerKeyPath, button.templ->keyPath, button.number, *this, settingsKey))
        button.description = settingsKey.GetString("Description", "").Left(kDescriptionChars);
    m_currentButtonValue = m_buttonValues[button.number];
    m_fillingControls = true;
    SetDlgItemText(IDC_DESCRIPTION, button.description);
    m_fillingControls = false;
    m_templateChange = false;
}

void CQuilletDlg::OnDescriptionChange() {
    if (m_fillingControls || !m_initialised || !SelectedValid())
        return;
    ButtonEntry& button = *m_store.buttons[m_selected];
    button.description = GetDlgItemText(IDC_DESCRIPTION);
    m_typedDescriptions.insert(button.number);
    MarkChanged(button);
}

void CQuilletDlg::OnApply() {
    CRegExt manager;
    if (manager.OpenReadWrite(HKEY_CURRENT_USER, m_settings.managerKeyPath)) {
        manager.SetInt("Remove Blank Page Sensitivity", m_global.sensitivity);
        manager.SetInt("Display Blank Page Message", m_settings.displayBlankPageMessage);
        manager.SetInt("Custom Paper Size Unit", m_settings.customPaperSizeUnit);
        manager.SetInt("Custom Paper Size Is Center", m_settings.customPaperSizeIsCenter ? 1 : 0);
    }
    WriteEdgeFill(m_settings);

    BlankPageLevel thresholds{};
    const bool haveThresholds = m_global.CurrentThresholds(thresholds);
    for (const auto& entry : m_store.buttons) {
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
    EnableWindow(GetDlgItem(IDC_APPLY), FALSE);
}

void CQuilletDlg::CancelChanges() {
    if (m_settings.scanTable)
        if (auto check = Slot<ScanCheckFn>(m_settings.scanTable, scan_slot::kStartupCheck))
            check();
    for (int p = 0; p < ButtonCount(); ++p) {
        ButtonEntry& button = *m_store.buttons[p];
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
    EnableWindow(GetDlgItem(IDC_APPLY), FALSE);
    // The controls show the restored template of the selected button.
    if (SelectedValid()) {
        const int selected = m_selected;
        m_selected = -1;
        SelectButton(selected);
    }
}

void CQuilletDlg::OnHelp() {
    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    const CString file = manager.GetString("Help File", "");
    if (file.IsEmpty() || !FileExists(file))
        return;
    ShowHelpContext(GetSafeHwnd(), file, kHelpContext);
}

void CQuilletDlg::OnGlobalSettings() {
    if (!SelectedValid())
        return;
    ButtonEntry& button = *m_store.buttons[m_selected];
    GlobalSettingsInputs inputs;
    inputs.pages = m_global.pages;
    inputs.levelCount = static_cast<int>(m_global.levels.size());
    inputs.sensitivity = m_global.sensitivity;
    inputs.buttonValue = m_currentButtonValue;
    inputs.multiImageSupported = button.pluginTable && button.context.available != 0 && button.context.multiImage;
    if (inputs.multiImageSupported)
        inputs.plugin = *button.context.multiImage;
    CGlobalSettingsDlg dialog(m_settings, inputs, GetSafeHwnd());
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.HasBlankPage())
        m_global.sensitivity = dialog.Sensitivity();
    SendMessageA(GetSafeHwnd(), m_applyMessage, kApplyNotifySettings, 1);
}

void CQuilletDlg::OnExport() {
    std::vector<ExportedButton> buttons;
    for (const auto& button : m_store.buttons)
        buttons.push_back({button->number, button->templ ? button->templ->keyPath : CString()});
    ExportToIni(m_settings, GetSafeHwnd(), buttons);
}

#include "quillet/config/quillet_dlg.h"

#include <commctrl.h>

#include "family/common_service.h"
#include "family/utility_plugin.h"
#include "framework/app.h"
#include "framework/family_library.h"
#include "framework/reg_ext.h"
#include "quillet/common/button_commands.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"
#include "quillet/config/global_settings.h"

CQuilletDlg::CQuilletDlg(SharedSettings& settings, const MainDialogInputs& inputs)
    : CDialogBase(IDD_QUILLET_DIALOG), m_settings(settings), m_inputs(inputs),
      m_applyMessage(RegisterWindowMessageA(kApplyNotificationName)), m_tray(settings, m_inputs, m_buttons, *this),
      m_view(settings, m_buttons, *this, *this, m_applyMessage) {
    m_view.onRenamed = [this](int position, const CString& text) { m_tray.RenameButton(position, text); };

    // The tray's commands and messages. The buttons' commands come first:
    // positions beyond the list never run anything, and the fixed commands
    // inside the range, registered later, win.
    OnCommandRange(ID_EXECUTE_FIRST, ID_EXECUTE_FIRST + 999, [this](UINT id) {
        const int position = static_cast<int>(id - ID_EXECUTE_FIRST) + 1;
        if (position <= m_buttons.Count())
            m_tray.RunButton(position);
    });
    OnCommand(ID_EXIT, [this] { m_tray.OnExit(); });
    OnCommand(ID_QUIT, [this] { m_tray.OnQuit(); });
    OnCommand(ID_BUTTON_CONFIGURATION, [this] { m_view.Open(m_tray.Running()); });
    OnCommand(ID_SCANNER_UTILITY, [this] { m_tray.OnScannerUtility(); });
    OnCommand(ID_EJECT_FORWARD, [this] { m_tray.OnEject(0); });
    OnCommand(ID_EJECT_BACKWARD, [this] { m_tray.OnEject(1); });
    OnMessage(m_tray.CallbackMessage(), [this](WPARAM wParam, LPARAM lParam) { return m_tray.OnCallback(wParam, lParam); });
    OnMessage(kMessageShowTrayIcon, [this](WPARAM, LPARAM) {
        m_tray.ShowAgain();
        return LRESULT(0);
    });

    // The plug-ins' notices and values.
    OnMessage(m_applyMessage, [this](WPARAM wParam, LPARAM lParam) { return OnApplyNotification(wParam, lParam); });
    OnMessage(kMessageButtonValue, [this](WPARAM wParam, LPARAM lParam) { return m_view.OnButtonValue(wParam, lParam); });

    // The configuration view's controls.
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        ShowWindow(GetSafeHwnd(), SW_HIDE);
        return LRESULT(0);
    });
    OnCommand(IDC_APPLY, [this] { m_view.OnApply(); });
    OnCommand(IDC_HELP_BUTTON, [this] { m_view.OnHelp(); });
    OnCommand(IDC_GLOBAL_SETTINGS, [this] { m_view.OnGlobalSettings(); });
    OnCommand(IDC_EXPORT, [this] { m_view.OnExport(); });
    OnControl(IDC_TEMPLATE, CBN_SELCHANGE, [this] { m_view.OnTemplateChange(); });
    OnControl(IDC_DESCRIPTION, EN_CHANGE, [this] { m_view.OnDescriptionChange(); });
    OnNotify(IDC_BUTTON_LIST, NM_CUSTOMDRAW, [this](WPARAM, LPARAM lParam) { return m_view.OnListCustomDraw(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_BEGINLABELEDITA,
             [this](WPARAM, LPARAM lParam) { return m_view.OnBeginLabelEdit(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_ENDLABELEDITA, [this](WPARAM, LPARAM lParam) { return m_view.OnEndLabelEdit(lParam); });
    OnNotify(IDC_BUTTON_LIST, LVN_ITEMCHANGED, [this](WPARAM, LPARAM lParam) { return m_view.OnListItemChanged(lParam); });
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        m_view.ForgetSnapshot();
        return LRESULT(0);
    });
}

CQuilletDlg::~CQuilletDlg() {
    m_buttons.Release();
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
    m_buttons.host = std::make_unique<PluginHost>(m_settings, this, area);
    m_buttons.store = ReadAndAttachButtons(m_settings.managerKeyPath, *this);
    if (m_buttons.store.buttons.empty()) {
        // Nothing to offer: the window stays hidden, without a tray icon,
        // until a second start tells the program to quit.
        return TRUE;
    }
    MarkFirstRunDone(m_settings.managerKeyPath);

    m_view.Fill();
    m_tray.LoadMenu();
    ReadProgramValues(m_settings);
    // The outside components' GDI object is theirs to set from here on.
    m_settings.gdiObject = nullptr;
    m_tray.ShowStateIcon();
    m_view.Started();
    m_tray.Started();

    const bool busy = m_inputs.busy && *m_inputs.busy;
    if (m_tray.IsConnected()) {
        m_tray.RunFirstConnectionActions();
        const UINT command = PendingButtonCommand(m_inputs.pendingButton);
        if (command && !busy)
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else if (m_inputs.pendingButton != -1) {
        ShowQuilletMessage(m_settings, window, QuilletMessage::kNoScanner, MB_ICONHAND);
    }

    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    if (manager.GetInt("Export to Ini Enabled", 0) == 0)
        m_view.ShowExportButton(false);
    if (!m_inputs.commandLineEmpty && m_inputs.pendingButton != -1)
        m_view.ShowExportButton(m_inputs.showExport);
    return TRUE;
}

void CQuilletDlg::BeginButtonList(int iconSize) { m_view.BeginButtonList(iconSize); }

HICON CQuilletDlg::ProbeTemplate(TemplateEntry& entry) {
    HICON icon = m_buttons.host->Probe(entry);
    m_view.AddTemplate(entry);
    return icon;
}

bool CQuilletDlg::AttachButton(ButtonEntry& button, HICON templateIcon, HICON firstTemplateIcon) {
    if (!m_buttons.host->Attach(button, button.number, templateIcon, firstTemplateIcon))
        return false;
    if (!m_view.AddButtonImage(button)) {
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

LRESULT CQuilletDlg::OnApplyNotification(WPARAM wParam, LPARAM lParam) {
    if (wParam == kApplyNotifySettings) {
        m_view.OnSettingsNotice(lParam);
    } else if (wParam == kApplyNotifyIcon && lParam && m_iconNoticeGuarded && SameThreadMessage::FromThisThread()) {
        const auto* change = reinterpret_cast<const ButtonIconChange*>(lParam);
        m_view.ReplaceButtonIcon(change->position, change->icon);
    }
    return 0;
}

bool CQuilletDlg::WindowProc(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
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
    m_view.EndLabelEditOnEnter(*message);
    return TRUE;
}

void CQuilletDlg::OnOK() {
    m_view.OnApply();
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CQuilletDlg::OnCancel() {
    m_view.CancelChanges();
    ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CQuilletDlg::PostNcDestroy() { m_buttons.Release(); }

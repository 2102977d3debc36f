/*
 * Keeps the notification-area icon and its menu in step with the scanner, and turns scanner events
 * and menu commands into button jobs. LoadMenu must run before ShowStateIcon, because it reads the
 * hidden flag and hooks up the icon. A scanner press is only posted to the window as a command;
 * RunButton does the job, with the running flag and the dialog's shared busy flag set meanwhile to
 * hold off a second job and the menu. An Exit during a job waits for its end. The connection and
 * eject direction live in the shared settings.
 */
#include "quillet/config/tray_controller.h"

#include <shellapi.h>

#include <vector>

#include "family/scan_library.h"
#include "framework/app.h"
#include "framework/paths.h"
#include "framework/reg_ext.h"
#include "quillet/common/button_commands.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"

namespace {
constexpr UINT kDefaultCommand = ID_BUTTON_CONFIGURATION;
// Counts the terminator, so 199 characters are kept; TrayIcon::Show then cuts the tip to 127.
constexpr int kTooltipBytes = 200;
constexpr char kOnLineDefault[] = "Scanner ready!";
constexpr char kOffLineDefault[] = "Scanner not found!";
} // namespace

TrayController::TrayController(SharedSettings& settings, const MainDialogInputs& inputs, ManagerButtons& buttons,
                               CDialogBase& window)
    : m_settings(settings), m_inputs(inputs), m_buttons(buttons), m_window(window) {
    // The system hands out this number by name, outside the WM_USER and WM_APP ranges, so it
    // cannot clash with the window's private messages.
    m_trayMessage = RegisterWindowMessageA(m_settings.productName);
}

void TrayController::LoadMenu() {
    m_menu.Load(CApp::Get() ? CApp::Get()->GetResourceModule() : GetModuleHandleA(nullptr),
                !m_inputs.scannerUtility.IsEmpty() && FileExists(m_inputs.scannerUtility));
    std::vector<CString> texts;
    for (const auto& button : m_buttons.store.buttons)
        texts.push_back(button->text);
    m_menu.SetButtons(texts);
    // Cleared first because UpdateEjectMenu stores a direction only for forward or backward and
    // otherwise leaves the old value.
    m_settings.ejectDirection = 0;
    UpdateEjectMenu();

    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    m_hidden = manager.GetBool("Hide", false);
    // A hidden icon is never configured. The tray keeps a raw pointer to this controller and hands
    // it back to MenuMayOpen.
    if (!m_hidden)
        m_tray.Configure(m_window.GetSafeHwnd(), m_trayMessage, m_menu.Popup(), kDefaultCommand,
                         &TrayController::MenuMayOpen, this);
}

void TrayController::ShowStateIcon() {
    CRegExt manager;
    manager.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath);
    const CString onLine = manager.GetString("On Line Tooltips", kOnLineDefault).Left(kTooltipBytes - 1);
    const CString offLine = manager.GetString("Off Line Tooltips", kOffLineDefault).Left(kTooltipBytes - 1);
    // An icon that does not load gets index -1, and showing -1 takes the icon away.
    m_connectedIcon = m_tray.AddIcon(m_settings.programFolder + "Connect.ico", onLine);
    m_disconnectedIcon = m_tray.AddIcon(m_settings.programFolder + "Disconnect.ico", offLine);
    if (!m_hidden)
        m_tray.Show(IsConnected() ? m_connectedIcon : m_disconnectedIcon, false);
}

LRESULT TrayController::OnCallback(WPARAM wParam, LPARAM lParam) {
    const bool busy = m_running || (m_inputs.busy && *m_inputs.busy);
    return m_tray.OnCallback(wParam, lParam, busy, IsConnected());
}

void TrayController::ShowAgain() {
    // Forced, because TrayIcon still believes the icon is added and would otherwise return early.
    if (!m_hidden)
        m_tray.Show(IsConnected() ? m_connectedIcon : m_disconnectedIcon, true);
}

void TrayController::UpdateEjectMenu() {
    const bool connected = IsConnected();
    CRegExt product;
    DWORD direction = 0;
    // The registry is read only while connected; a missing key or value leaves this false, and
    // DecideEjectMenu is told so.
    const bool read = connected && product.OpenReadOnly(HKEY_CURRENT_USER, m_settings.productKeyPath) &&
                      product.QueryDWORD("Paper Eject Direction", direction);
    const EjectMenuChange change = DecideEjectMenu(connected, read, direction);
    if (change == EjectMenuChange::kForward || change == EjectMenuChange::kBackward)
        m_settings.ejectDirection = static_cast<int32_t>(direction);
    m_menu.ApplyEject(change);
}

void TrayController::RunFirstConnectionActions() {
    if (!m_firstConnection)
        return;
    // Cleared before the work, so later connections, or a call that leads back here, do not repeat
    // it.
    m_firstConnection = false;
    BlankPageLevel thresholds{};
    const bool haveThresholds = m_buttons.global.CurrentThresholds(thresholds);
    for (const auto& button : m_buttons.store.buttons) {
        if (!button->state)
            continue;
        PluginHost::Refresh(*button);
        if (haveThresholds)
            PluginHost::SetThresholds(*button, thresholds.data());
    }
    const bool showBlankPage = ReadShowBlankPageControls(m_settings);
    const GlobalSettingsPages& pages = m_buttons.global.pages;
    // The settings button goes only when none of its three uses is left: edge fill hidden, no
    // blank-page controls and no multi-image page.
    if (pages.edgeFillHide && !showBlankPage && !pages.showMultiImage)
        m_window.ShowItem(IDC_GLOBAL_SETTINGS, false);
}

int TrayController::OnScannerEvent(int type, int value) {
    switch (type) {
    case kScanEventConnection:
        // Uses the event's value, since IsConnected still gives the old state until the next step.
        if (!m_hidden)
            m_tray.Show(value ? m_connectedIcon : m_disconnectedIcon, false);
        // Only null or non-null matters to IsConnected. This must come before UpdateEjectMenu,
        // which asks it.
        m_settings.connection = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value));
        if (value && m_started)
            RunFirstConnectionActions();
        if (m_started)
            UpdateEjectMenu();
        if (!value)
            ShowWindow(m_window.GetSafeHwnd(), SW_HIDE);
        return 2;
    case kScanEventButton:
        // Only a listed button's position runs anything: beside the buttons'
        // commands lie Exit, Quit, the scanner utility and the eject entries,
        // and a scanner with more buttons than are set up, or a stray value,
        // must reach none of them.
        if (value >= 1 && value <= m_buttons.Count() && !(m_inputs.busy && *m_inputs.busy) && !m_running &&
            !m_hidden) {
            // Scanner buttons count from 1 and commands from 0: button 3 asks for index 2. A
            // command of 0 posts nothing. Posting lets this event return before the job starts.
            if (const UINT command = PendingButtonCommand(value - 1))
                PostMessageA(m_window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
        }
        return 1;
    default:
        return 2;
    }
}

void TrayController::RunButton(int position) {
    // A job already runs (its process may let a posted command through while
    // the plug-in waits): one job at a time.
    if (m_running || position < 1 || position > m_buttons.Count())
        return;
    HWND window = m_window.GetSafeHwnd();
    if (m_inputs.busy)
        *m_inputs.busy = true;
    m_running = true;
    // Disabling stops mouse and keyboard input but not posted commands, which is why the running
    // flag is needed as well.
    EnableWindow(window, FALSE);
    PluginHost::Execute(m_buttons.At(position - 1));
    EnableWindow(window, TRUE);
    m_running = false;
    if (m_inputs.busy)
        *m_inputs.busy = false;
    // An Exit that arrived during the job is carried out now, with the
    // plug-in no longer inside its execute operation.
    if (m_exitAfterJob) {
        // Cleared before OnExit, so that answering No does not leave an exit pending. The running
        // flag is already false here, or OnExit would only defer again.
        m_exitAfterJob = false;
        OnExit();
    }
}

void TrayController::OnScannerUtility() {
    CString program = m_inputs.scannerUtility;
    if (program.IsEmpty()) {
        CRegExt utility;
        if (utility.OpenReadOnly(HKEY_CURRENT_USER, m_settings.managerKeyPath + "\\Scanner Utility"))
            program = utility.GetString("Exe", "");
    }
    // Checked again at each use, as the file may have gone since the menu was loaded.
    if (program.IsEmpty() || !FileExists(program))
        return;
    ShellExecuteA(m_window.GetSafeHwnd(), "open", program, nullptr, nullptr, SW_SHOWNORMAL);
}

void TrayController::OnEject(DWORD direction) {
    CRegExt product;
    // The registry write comes first: if it fails, the check mark and the shared setting keep the
    // old direction.
    if (!product.OpenReadWrite(HKEY_CURRENT_USER, m_settings.productKeyPath) ||
        !product.SetDWORD("Paper Eject Direction", direction))
        return;
    m_menu.CheckEject(direction);
    m_settings.ejectDirection = static_cast<int32_t>(direction);
}

void TrayController::OnQuit() {
    // Closes nothing itself; it only makes a later OnExit skip the question.
    if (m_inputs.quitWithoutAsking)
        *m_inputs.quitWithoutAsking = true;
}

void TrayController::OnExit() {
    if (m_running) {
        m_exitAfterJob = true;
        return;
    }
    HWND window = m_window.GetSafeHwnd();
    const bool askFirst = !(m_inputs.quitWithoutAsking && *m_inputs.quitWithoutAsking);
    if (askFirst && ShowQuilletMessage(m_settings, window, QuilletMessage::kQuitQuestion,
                                       MB_YESNO | MB_ICONINFORMATION, m_settings.quilletName) != IDYES)
        return;
    // The shell finds the icon by its window and id, so it is removed while the window still
    // exists.
    m_tray.Remove();
    DestroyWindow(window);
    PostQuitMessage(0);
}

int TrayController::MenuMayOpen(int argument, void* context) {
    if (argument != 0)
        return 0;
    auto* tray = static_cast<TrayController*>(context);
    std::vector<ExecuteEntry> entries;
    // Entries follow the same button order as the texts in LoadMenu, so each state meets its own
    // menu entry. They are worked out afresh at each opening.
    for (const auto& button : tray->m_buttons.store.buttons)
        entries.push_back({button->templ->unavailable == 0, PluginHost::Ready(*button)});
    tray->m_menu.ApplyStates(DecideMenuStates(tray->IsConnected(), entries));
    return 1;
}

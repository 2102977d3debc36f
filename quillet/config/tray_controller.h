// The tray side of the main dialog: the notification-area icon and its
// menu, the scanner's events (connection and buttons), running a button's
// job, the first-connection actions, the eject direction, the scanner
// utility and Exit. The dialog hands it the commands and messages it owns.
#pragma once
#include <windows.h>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "quillet/config/main_dialog_inputs.h"
#include "quillet/config/manager_buttons.h"
#include "quillet/config/tray_icon.h"
#include "quillet/config/tray_menu.h"

class TrayController {
public:
    TrayController(SharedSettings& settings, const MainDialogInputs& inputs, ManagerButtons& buttons,
                   CDialogBase& window);

    UINT CallbackMessage() const { return m_trayMessage; }
    bool IsConnected() const { return m_settings.connection != nullptr; }
    // A job of a button runs (started from the menu or the scanner).
    bool Running() const { return m_running; }

    // Start-up, in the dialog's order: the menu with the buttons and the
    // eject entries, and the icon hooked up unless "Hide" is set; then the
    // two state icons with their tooltips and the one of the state now.
    void LoadMenu();
    void ShowStateIcon();
    // The dialog has started: scanner events now reach the menu and the
    // first-connection actions.
    void Started() { m_started = true; }
    void RunFirstConnectionActions();

    LRESULT OnCallback(WPARAM wParam, LPARAM lParam);
    // The notification area was rebuilt: the icon goes back.
    void ShowAgain();
    // The scan library's events: 1 connection change, 2 button pressed.
    int OnScannerEvent(int type, int value);
    void RunButton(int position);
    void OnScannerUtility();
    void OnEject(DWORD direction);
    void OnExit();
    void OnQuit();
    void RenameButton(int position, const CString& text) { m_menu.RenameButton(position, text); }

private:
    void UpdateEjectMenu();
    static int MenuMayOpen(int argument, void* controller);

    SharedSettings& m_settings;
    const MainDialogInputs& m_inputs;
    ManagerButtons& m_buttons;
    CDialogBase& m_window;
    UINT m_trayMessage = 0;
    TrayIcon m_tray;
    TrayMenu m_menu;
    int m_connectedIcon = -1;
    int m_disconnectedIcon = -1;
    bool m_hidden = false;
    bool m_running = false;
    bool m_exitAfterJob = false;
    bool m_firstConnection = true;
    bool m_started = false;
};

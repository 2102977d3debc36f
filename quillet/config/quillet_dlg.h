// The button manager's main window: the hidden, modeless dialog behind the
// notification-area icon. It owns the template and button lists with their
// plug-ins and composes the two things the window is: the tray controller
// (tray_controller.h: the icon, its menu, the scanner's events and the jobs)
// and the configuration view (configuration_view.h: the list, the template
// and description, Apply and Cancel) that the user opens from the tray.
#pragma once
#include <memory>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "framework/same_thread_message.h"
#include "quillet/config/button_store.h"
#include "quillet/config/configuration_view.h"
#include "quillet/config/main_dialog_inputs.h"
#include "quillet/config/manager_buttons.h"
#include "quillet/config/tray_controller.h"

// Someone who keeps a pointer to the dialog (the automation object) and must
// hear when the dialog goes.
class DialogWatcher {
public:
    virtual void DialogGone() = 0;

protected:
    ~DialogWatcher() = default;
};

class CQuilletDlg : public CDialogBase, private StoreReadEvents {
public:
    CQuilletDlg(SharedSettings& settings, const MainDialogInputs& inputs);
    ~CQuilletDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    // The automation object and the dialog know each other while both live.
    void SetWatcher(DialogWatcher* watcher) { m_watcher = watcher; }

    // The scan library's events: 1 connection change, 2 button pressed.
    int OnScannerEvent(int type, int value) { return m_tray.OnScannerEvent(type, value); }

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // Reading the store.
    void BeginButtonList(int iconSize) override;
    HICON ProbeTemplate(TemplateEntry& entry) override;
    bool AttachButton(ButtonEntry& button, HICON templateIcon, HICON firstTemplateIcon) override;
    bool CopyDefaultSettings(const CString& templateKeyPath, int number) override;

    LRESULT OnApplyNotification(WPARAM wParam, LPARAM lParam);

    SharedSettings& m_settings;
    MainDialogInputs m_inputs;
    DialogWatcher* m_watcher = nullptr;
    ManagerButtons m_buttons;
    UINT m_applyMessage = 0;
    TrayController m_tray;
    ConfigurationView m_view;
    // The icon notice carries an address: only the plug-ins of this process,
    // calling on this thread, may give it.
    SameThreadMessage m_iconNotice;
    bool m_iconNoticeGuarded = false;
};

// The button manager's main window: the hidden, modeless dialog behind the
// notification-area icon. Its commands arrive from the tray menu and from a
// second start of the program.
#pragma once
#include "family/shared_settings.h"
#include "framework/dialog.h"

// Someone who keeps a pointer to the dialog (the automation object) and must
// hear when the dialog goes.
class DialogWatcher {
public:
    virtual void DialogGone() = 0;

protected:
    ~DialogWatcher() = default;
};

// What the application object hands the main dialog from its command line and
// its own state.
struct MainDialogInputs {
    bool showExport = false; // "/EXPORT": the export button shows
    // The application's flag: set by the quit command, it ends the program
    // without asking.
    bool* quitWithoutAsking = nullptr;
};

class CQuilletDlg : public CDialogBase {
public:
    CQuilletDlg(SharedSettings& settings, const MainDialogInputs& inputs);
    ~CQuilletDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    void OnCancel() override;

    // The automation object and the dialog know each other while both live.
    void SetWatcher(DialogWatcher* watcher) { m_watcher = watcher; }

    // Scanner connection changes, as the scan library or the poll reports them.
    void OnConnectionChanged(bool connected);

private:
    void OnExit();

    SharedSettings& m_settings;
    MainDialogInputs m_inputs;
    DialogWatcher* m_watcher = nullptr;
};

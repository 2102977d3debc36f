// The button manager's main window: the hidden, modeless dialog behind the
// notification-area icon. It owns the template and button lists with their
// plug-ins, the tray icon and its menu; commands arrive from the menu, the
// scanner's buttons and a second start of the program.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "framework/same_thread_message.h"
#include "quillet/config/button_list_view.h"
#include "quillet/config/button_store.h"
#include "quillet/config/global_settings.h"
#include "quillet/config/plugin_host.h"
#include "quillet/config/tray_icon.h"
#include "quillet/config/tray_menu.h"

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
    bool showExport = false;       // "/EXPORT": the export button shows
    bool commandLineEmpty = true;
    int pendingButton = -1;        // "/B n" not yet run
    CString scannerUtility;        // the scanner utility program read at start-up
    // The application's flags: set by the quit command, it ends the program
    // without asking; `busy` while a button job started by a command runs.
    bool* quitWithoutAsking = nullptr;
    bool* busy = nullptr;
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

protected:
    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

public:

    // The automation object and the dialog know each other while both live.
    void SetWatcher(DialogWatcher* watcher) { m_watcher = watcher; }

    // The scan library's events: 1 connection change, 2 button pressed.
    int OnScannerEvent(int type, int value);

private:
    // Reading the store.
    void BeginButtonList(int iconSize) override;
    HICON ProbeTemplate(TemplateEntry& entry) override;
    bool AttachButton(ButtonEntry& button, HICON templateIcon, HICON firstTemplateIcon) override;
    bool CopyDefaultSettings(const CString& templateKeyPath, int number) override;

    bool IsConnected() const { return m_settings.connection != nullptr; }
    int ButtonCount() const { return static_cast<int>(m_store.buttons.size()); }
    void TakeSnapshot();
    void SelectButton(int position);
    void ShowTrayState();
    void UpdateEjectMenu();
    void RunFirstConnectionActions();
    void ReplaceButtonIcon(int position, HICON icon);

    // Commands and messages.
    void OnButtonConfiguration();
    void RunButton(int position);
    void OnScannerUtility();
    void OnEject(DWORD direction);
    void OnExit();
    LRESULT OnApplyNotification(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonValue(WPARAM wParam, LPARAM lParam);
    static int MenuMayOpen(int argument, void* dialog);
    void ReleasePlugins();

    // The configuration dialog's controls.
    LRESULT OnListCustomDraw(LPARAM lParam);
    LRESULT OnBeginLabelEdit(LPARAM lParam);
    LRESULT OnEndLabelEdit(LPARAM lParam);
    LRESULT OnListItemChanged(LPARAM lParam);
    void OnTemplateChange();
    void OnDescriptionChange();
    void OnApply();
    void CancelChanges();
    void OnHelp();
    void OnGlobalSettings();
    void OnExport();
    void MarkChanged(ButtonEntry& button);
    // Attaches the button's template plug-in anew after a template change or
    // Cancel, with the image at its list position; false leaves the button
    // without a plug-in.
    bool Reattach(int position, int number);
    void CopyPluginMultiImage(const ButtonEntry& button);
    void GiveThresholds(ButtonEntry& button);
    bool SelectedValid() const { return m_selected >= 0 && m_selected < ButtonCount(); }

    struct SnapshotEntry {
        int number;
        int characteristic;
        int templateNumber;
        bool state;
        int textEditable;
        CString text;
        TemplateEntry* templ;
    };

    SharedSettings& m_settings;
    MainDialogInputs m_inputs;
    DialogWatcher* m_watcher = nullptr;
    std::unique_ptr<PluginHost> m_host;
    StoreContents m_store;
    ButtonListView m_list;
    bool m_listReady = false;
    std::vector<SnapshotEntry> m_snapshot;
    TrayIcon m_tray;
    TrayMenu m_menu;
    GlobalSettings m_global;
    UINT m_trayMessage = 0;
    UINT m_applyMessage = 0;
    // The icon notice carries an address: only the plug-ins of this process,
    // calling on this thread, may give it.
    SameThreadMessage m_iconNotice;
    bool m_iconNoticeGuarded = false;
    int m_connectedIcon = -1;
    int m_disconnectedIcon = -1;
    int m_selected = -1;
    bool m_hidden = false;
    bool m_running = false;
    bool m_exitAfterJob = false;
    bool m_firstConnection = true;
    bool m_initialised = false;
    bool m_templateChange = false;
    bool m_fillingControls = false; // the program, not the user, changes the controls
    // Numbers of buttons whose description was typed and not yet applied:
    // Cancel clears a button's changed mark but keeps what was typed, and the
    // next Apply must still hand it to the plug-in.
    std::set<int> m_typedDescriptions;
    std::map<int, int32_t> m_buttonValues;
    int32_t m_currentButtonValue = 0;
};

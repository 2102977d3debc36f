// The configuration side of the main dialog, which the user opens from the
// tray: the button list (names edited in place, the selected button in
// cyan), the template list, the description, the plug-in's settings view,
// Apply and Cancel with the snapshot Cancel goes back to, help, the global
// settings and the export. The dialog hands it the notifications of its
// controls.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "quillet/config/button_list_view.h"
#include "quillet/config/manager_buttons.h"

class ConfigurationView {
public:
    // events: how a missing button settings key is made; applyMessage: the
    // plug-ins' notification, which the global settings send as well.
    ConfigurationView(SharedSettings& settings, ManagerButtons& buttons, CDialogBase& window, StoreReadEvents& events,
                      UINT applyMessage);

    // A renamed button (1-based position) for the tray menu.
    std::function<void(int position, const CString& text)> onRenamed;

    // While the store is read.
    void BeginButtonList(int iconSize);
    void AddTemplate(const TemplateEntry& entry);
    // The button's icon goes into the list; false when it cannot.
    bool AddButtonImage(const ButtonEntry& button);

    // Start-up: the snapshot, the list filled and the first available
    // button selected; later the global settings and Apply disabled.
    void Fill();
    void Started();
    // The window goes: the snapshot's templates go with the store.
    void ForgetSnapshot() { m_snapshot.clear(); }
    void ShowExportButton(bool show);

    // The tray menu's configuration entry: the dialog opens on the first
    // button unless a job runs or it is open already.
    void Open(bool jobRunning);
    // A plug-in's notice: 1 its settings changed, 2 every plug-in hears of it.
    void OnSettingsNotice(LPARAM change);
    void ReplaceButtonIcon(int position, HICON icon);
    LRESULT OnButtonValue(WPARAM wParam, LPARAM lParam);
    // Enter in a button name being edited ends the edit; true when it was.
    bool EndLabelEditOnEnter(const MSG& message);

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

private:
    void TakeSnapshot();
    void SelectButton(int position);
    void MarkChanged(ButtonEntry& button);
    // Attaches the button's template plug-in anew after a template change or
    // Cancel, with the image at its list position; false leaves the button
    // without a plug-in.
    bool Reattach(int position, int number);
    void CopyPluginMultiImage(const ButtonEntry& button);
    void GiveThresholds(ButtonEntry& button);
    bool SelectedValid() const { return m_selected >= 0 && m_selected < m_buttons.Count(); }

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
    ManagerButtons& m_buttons;
    CDialogBase& m_window;
    StoreReadEvents& m_events;
    UINT m_applyMessage;
    ButtonListView m_list;
    bool m_listReady = false;
    std::vector<SnapshotEntry> m_snapshot;
    int m_selected = -1;
    bool m_started = false;
    bool m_templateChange = false;
    bool m_fillingControls = false; // the program, not the user, changes the controls
    // Numbers of buttons whose description was typed and not yet applied:
    // Cancel clears a button's changed mark but keeps what was typed, and the
    // next Apply must still hand it to the plug-in.
    std::set<int> m_typedDescriptions;
    std::map<int, int32_t> m_buttonValues;
    int32_t m_currentButtonValue = 0;
};

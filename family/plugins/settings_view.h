// A plug-in's settings view inside the button configuration dialog:
//   Target folder     [C:\Scans\Filing          ] [Browse...]
//   File format       [JPEG File (*.jpg)       v]
//   File name prefix  [Image                    ]
// Every edit is written into the button settings key at once and announced
// to the dialog, which then offers Apply.
#pragma once
#include <windows.h>

#include <string>

struct SharedSettings;

class SettingsView {
public:
    // A hidden child of `dialog` over `area` (client coordinates); edits go
    // into `settingsKey`, which must stay open while the view lives.
    SettingsView(HWND dialog, const RECT& area, HKEY settingsKey, const SharedSettings& settings);
    ~SettingsView();
    SettingsView(const SettingsView&) = delete;
    SettingsView& operator=(const SettingsView&) = delete;

    bool IsMade() const { return m_window != nullptr; }
    void Show(bool show);
    // Shows the values the key holds now.
    void Reload();
    // Edits go into this key from now on (the old one was made anew).
    void UseKey(HKEY settingsKey) {
        m_settingsKey = settingsKey;
        Reload();
    }

    // The window class goes with the last view of the library.
    static void Unregister();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void MakeControls();
    void FillFormats();
    void OnCommand(int id, int code);
    void Browse();
    void NotifyChanged() const;

    HWND m_dialog;
    HWND m_window = nullptr;
    HKEY m_settingsKey;
    const SharedSettings& m_settings;
    bool m_filling = false;
};

// Loading the templates' utility plug-ins and attaching one plug-in instance
// to each button. A plug-in that cannot be loaded, lacks its entry point or
// refuses to attach affects its own template or button only.
#pragma once
#include <windows.h>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "quillet/config/button_records.h"

class PluginHost {
public:
    // `dialog` is what plug-ins see as the main dialog; `settingsArea` where
    // they place their settings views.
    PluginHost(SharedSettings& settings, CDialogBase* dialog, const RECT& settingsArea)
        : m_settings(settings), m_dialog(dialog), m_settingsArea(settingsArea) {}

    // Asks the template's plug-in whether it can be used (sets
    // `unavailable`) and loads the icon for the answer. A template whose key,
    // library or entry point is missing counts as available without an icon.
    HICON Probe(TemplateEntry& entry);

    // Loads the button's template plug-in and attaches it. The icon is the
    // plug-in's own, else "left.ico" for NUMBER 1, "RIGHT.ico" for 2, else
    // `templateIcon`, else `fallbackIcon`. False (nothing left loaded) when
    // the plug-in cannot be loaded, refuses, or no icon is found.
    bool Attach(ButtonEntry& button, int number, HICON templateIcon, HICON fallbackIcon);

    // Detaches and unloads the button's plug-in, if one is loaded.
    static void Release(ButtonEntry& button);

    // Plug-in operations, each a no-op for a button without a plug-in.
    static void Execute(ButtonEntry& button);
    static void ShowView(ButtonEntry& button, bool show);
    static bool Ready(ButtonEntry& button);
    static void Refresh(ButtonEntry& button);
    static void SetThresholds(ButtonEntry& button, const int32_t thresholds[3]);
    static void Notify(ButtonEntry& button);

private:
    CString TemplateKeyPath(const TemplateEntry& entry) const;
    HICON LoadProgramIcon(const char* file, bool defaultSize) const;

    SharedSettings& m_settings;
    CDialogBase* m_dialog;
    RECT m_settingsArea;
};

// Reading the templates and the scanner's buttons from the manager key. The
// lists end at the first missing number; an entry with a missing or bad value
// is skipped without using up a number, so "Application Type" counts the
// templates actually read.
#pragma once
#include <windows.h>

#include "framework/reg_ext.h"
#include "quillet/config/button_records.h"

// What reading needs done with each entry; the main dialog's plug-in host
// does it for real, tests do it with stand-ins.
class StoreReadEvents {
public:
    // The button list's icon size, read before any template.
    virtual void BeginButtonList(int iconSize) = 0;
    // Probes the template's plug-in (sets `unavailable`) and answers the
    // template's icon, which the caller then owns (null when none loads).
    virtual HICON ProbeTemplate(TemplateEntry& entry) = 0;
    // Attaches the button's plug-in and gives the button its icon (its own,
    // else TEMPLATE_ICON, else FIRST_TEMPLATE_ICON) and list image; false
    // drops the button.
    virtual bool AttachButton(ButtonEntry& button, HICON templateIcon, HICON firstTemplateIcon) = 0;
    // Copies template key \ "Default" to template key \ NUMBER (both below
    // the manager key); false when the copy failed.
    virtual bool CopyDefaultSettings(const CString& templateKeyPath, int number) = 0;

protected:
    ~StoreReadEvents() = default;
};

struct StoreContents {
    int iconSize = 0;                   // "Icon Size" of the button list key
    TemplateList templates;
    std::vector<UniqueIcon> templateIcons; // one place per template, empty when no icon loaded
    ButtonList buttons;
};

// Opens the button settings key (template key \ NUMBER below HKCU
// MANAGER_KEY_PATH) read/write into `settings`; a missing one is first copied
// from the template's "Default" (through `events`) and made empty only when
// there is no "Default" to copy. False when it cannot be had.
bool MakeButtonSettingsKey(const CString& managerKeyPath, const CString& templateKeyPath, int number,
                           StoreReadEvents& events, CRegExt& settings);

// Reads both lists below HKCU MANAGER_KEY_PATH and attaches each button's
// plug-in, making the button's settings key first when it is missing (the
// plug-in finds its settings there). Nothing is read without the button list
// key's "Icon Size"; buttons are read only when a template was.
StoreContents ReadAndAttachButtons(const CString& managerKeyPath, StoreReadEvents& events);

// Writes "First Run" 0 below HKCU MANAGER_KEY_PATH: the buttons were set up once.
void MarkFirstRunDone(const CString& managerKeyPath);

#include "quillet/config/button_store.h"

#include "framework/reg_ext.h"

namespace {

CString Number(int n) {
    CString text;
    text.Format("%d", n);
    return text;
}

void ReadTemplates(const CString& managerKeyPath, StoreReadEvents& events, StoreContents& store) {
    CRegExt list;
    if (!list.OpenReadOnly(HKEY_CURRENT_USER, managerKeyPath + "\\Utility"))
        return;
    for (int i = 1;; ++i) {
        CString path;
        if (!list.QueryString(Number(i), path) || path.IsEmpty())
            return;
        CRegExt key;
        if (!key.OpenReadOnly(HKEY_CURRENT_USER, managerKeyPath + "\\" + path))
            return;
        auto entry = std::make_unique<TemplateEntry>();
        if (!key.QueryString("DLL", entry->dll) || !key.QueryString("Name", entry->name) ||
            !key.QueryString("Icon", entry->icon) || !key.QueryString("Disable Icon", entry->disableIcon))
            continue;
        // The number is the place in the list of templates read, which is
        // what "Application Type" counts.
        entry->number = static_cast<int>(store.templates.size()) + 1;
        entry->keyPath = path;
        store.templateIcons.emplace_back(events.ProbeTemplate(*entry));
        store.templates.push_back(std::move(entry));
    }
}

bool ReadButtonValues(CRegExt& key, ButtonEntry& button, int templateCount) {
    bool state = false;
    if (!key.QueryInt("Characteristic", button.characteristic) || !key.QueryInt("Application Type", button.templateNumber) ||
        !key.QueryBool("State", state) || !key.QueryString("Button Text", button.text))
        return false;
    if (button.templateNumber < 1 || button.templateNumber > templateCount)
        return false;
    button.state = state;
    button.textEditable = key.GetInt("Text Editable", 0);
    return true;
}

void ReadDescription(const CString& managerKeyPath, ButtonEntry& button, StoreReadEvents& events) {
    CRegExt settings;
    if (MakeButtonSettingsKey(managerKeyPath, button.templ->keyPath, button.number, events, settings))
        settings.QueryString("Description", button.description);
    button.changed = false;
}

void ReadButtons(const CString& managerKeyPath, StoreReadEvents& events, StoreContents& store) {
    const int templateCount = static_cast<int>(store.templates.size());
    for (int n = 1;; ++n) {
        CRegExt key;
        if (!key.OpenReadOnly(HKEY_CURRENT_USER, managerKeyPath + "\\Button\\" + Number(n)))
            return;
        bool state = true;
        if (key.QueryBool("State", state) && !state)
            continue; // not on this scanner
        auto button = std::make_unique<ButtonEntry>();
        button->number = n;
        if (!ReadButtonValues(key, *button, templateCount))
            continue;
        button->templ = store.templates[button->templateNumber - 1].get();
        // The plug-in finds the button's settings in place when it attaches.
        CRegExt settings;
        MakeButtonSettingsKey(managerKeyPath, button->templ->keyPath, button->number, events, settings);
        HICON templateIcon = store.templateIcons[button->templateNumber - 1].get();
        if (!events.AttachButton(*button, templateIcon, store.templateIcons[0].get()))
            continue;
        ReadDescription(managerKeyPath, *button, events);
        store.buttons.push_back(std::move(button));
    }
}

} // namespace

bool MakeButtonSettingsKey(const CString& managerKeyPath, const CString& templateKeyPath, int number,
                           StoreReadEvents& events, CRegExt& settings) {
    const CString settingsPath = managerKeyPath + "\\" + templateKeyPath + "\\" + Number(number);
    if (settings.OpenReadWrite(HKEY_CURRENT_USER, settingsPath))
        return true;
    // First use of this button with this template: it starts from the
    // template's defaults, which its plug-in relies on.
    events.CopyDefaultSettings(templateKeyPath, number);
    return settings.Create(HKEY_CURRENT_USER, settingsPath);
}

StoreContents ReadAndAttachButtons(const CString& managerKeyPath, StoreReadEvents& events) {
    StoreContents store;
    CRegExt buttonList;
    if (!buttonList.OpenReadOnly(HKEY_CURRENT_USER, managerKeyPath + "\\Button") ||
        !buttonList.QueryInt("Icon Size", store.iconSize))
        return store;
    events.BeginButtonList(store.iconSize);
    ReadTemplates(managerKeyPath, events, store);
    if (store.templates.empty())
        return store;
    ReadButtons(managerKeyPath, events, store);
    return store;
}

void MarkFirstRunDone(const CString& managerKeyPath) {
    CRegExt manager;
    if (manager.OpenReadWrite(HKEY_CURRENT_USER, managerKeyPath))
        manager.SetInt("First Run", 0);
}

// The template and button lists with their plug-ins and the global page
// settings: what the tray controller and the configuration view both work on.
// The main dialog owns it; both reach it through a reference.
#pragma once
#include <memory>

#include "quillet/config/button_store.h"
#include "quillet/config/global_settings.h"
#include "quillet/config/plugin_host.h"

struct ManagerButtons {
    std::unique_ptr<PluginHost> host;
    StoreContents store;
    GlobalSettings global;

    int Count() const { return static_cast<int>(store.buttons.size()); }
    // position: 0-based, as in the list.
    ButtonEntry& At(int position) { return *store.buttons[static_cast<size_t>(position)]; }
    // The icon of a template number (1-based); null when it has none.
    HICON TemplateIcon(int templateNumber) const {
        const size_t index = static_cast<size_t>(templateNumber - 1);
        return index < store.templateIcons.size() ? store.templateIcons[index].get() : nullptr;
    }
    // Every plug-in is detached before its library goes, then the icons the
    // buttons and templates own.
    void Release() {
        for (auto& button : store.buttons)
            PluginHost::Release(*button);
        store.buttons.clear();
        store.templateIcons.clear();
        store.templates.clear();
    }
};

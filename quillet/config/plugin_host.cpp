#include "quillet/config/plugin_host.h"

#include "framework/family_library.h"

CString PluginHost::TemplateKeyPath(const TemplateEntry& entry) const {
    return m_settings.managerKeyPath + "\\" + entry.keyPath;
}

HICON PluginHost::LoadProgramIcon(const char* file, bool defaultSize) const {
    if (!file || !*file)
        return nullptr;
    const CString path = m_settings.programFolder + file;
    return static_cast<HICON>(
        LoadImageA(nullptr, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | (defaultSize ? LR_DEFAULTSIZE : 0)));
}

HICON PluginHost::Probe(TemplateEntry& entry) {
    entry.unavailable = 0;
    UtilityContext context{};
    if (!context.templateKey.OpenReadWrite(HKEY_CURRENT_USER, TemplateKeyPath(entry)))
        return nullptr;
    UniqueModule library = LoadLibraryFrom(m_settings.programFolder + entry.dll);
    void** table = LibraryTable(library.get(), kUtilityEntryName);
    if (!table)
        return nullptr;
    if (auto probe = Slot<UtilityProbeFn>(table, utility_slot::kProbe))
        entry.unavailable = probe(&context, &m_settings);
    // An icon file at its own size: the list draws it at the configured size.
    return LoadProgramIcon(entry.unavailable == 0 ? entry.icon : entry.disableIcon, false);
}

bool PluginHost::Attach(ButtonEntry& button, int number, HICON templateIcon, HICON fallbackIcon) {
    Release(button);
    UtilityContext& context = button.context;
    context.buttonNumber = button.number;
    if (!context.templateKey.OpenReadWrite(HKEY_CURRENT_USER, TemplateKeyPath(*button.templ)))
        return false;
    UniqueModule library = LoadLibraryFrom(m_settings.programFolder + button.templ->dll);
    void** table = LibraryTable(library.get(), kUtilityEntryName);
    auto attach = table ? Slot<UtilityProbeFn>(table, utility_slot::kAttach) : nullptr;
    if (!attach) {
        context.templateKey.Close();
        return false;
    }
    context.icon = nullptr;
    context.settingsArea = m_settingsArea;
    context.dialog = m_dialog;
    context.available = button.templ->unavailable == 0 ? 1 : 0;
    button.ownIcon = false;
    button.ownedIcon.reset();
    button.icon = nullptr;
    button.pluginTable = table;
    button.pluginModule = std::move(library);
    if (!attach(&context, &m_settings)) {
        Release(button);
        return false;
    }
    if (context.icon) {
        button.ownIcon = true;
        button.ownedIcon.reset(context.icon);
        button.icon = context.icon;
    } else if (number == 1 || number == 2) {
        button.ownedIcon.reset(LoadProgramIcon(number == 1 ? "left.ico" : "RIGHT.ico", false));
        button.icon = button.ownedIcon.get();
    }
    // Numbers other than 1 and 2 (and 1 or 2 whose file is missing) show the
    // template's icon.
    if (!button.icon)
        button.icon = templateIcon ? templateIcon : fallbackIcon;
    if (!button.icon) {
        Release(button);
        return false;
    }
    return true;
}

void PluginHost::Release(ButtonEntry& button) {
    if (button.pluginTable) {
        if (auto detach = Slot<UtilityFn>(button.pluginTable, utility_slot::kDetach))
            detach(&button.context);
    }
    button.pluginTable = nullptr;
    button.pluginModule.reset();
    button.context.templateKey.Close();
    // The plug-in's multi-image record went with its library.
    button.context.multiImage = nullptr;
}

namespace {
template <typename Fn, typename... Args> void Call(ButtonEntry& button, int slot, Args... args) {
    if (button.pluginTable)
        if (auto operation = Slot<Fn>(button.pluginTable, slot))
            operation(&button.context, args...);
}
} // namespace

void PluginHost::Execute(ButtonEntry& button) { Call<UtilityFn>(button, utility_slot::kExecute); }
void PluginHost::ShowView(ButtonEntry& button, bool show) { Call<UtilityShowFn>(button, utility_slot::kShowView, show ? 1 : 0); }
void PluginHost::Refresh(ButtonEntry& button) { Call<UtilityFn>(button, utility_slot::kRefresh); }
void PluginHost::Notify(ButtonEntry& button) { Call<UtilityFn>(button, utility_slot::kNotify); }
void PluginHost::SetThresholds(ButtonEntry& button, const int32_t thresholds[3]) {
    Call<UtilityThresholdsFn>(button, utility_slot::kThresholds, thresholds);
}

bool PluginHost::Ready(ButtonEntry& button) {
    if (!button.pluginTable)
        return false;
    auto ready = Slot<UtilityQueryFn>(button.pluginTable, utility_slot::kReady);
    return ready && ready(&button.context) != 0;
}

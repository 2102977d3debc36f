// One button attached to a plug-in: its settings key, the snapshot that
// revert goes back to, its settings view, its own icon and multi-image
// record. Lives from attach to detach; the context it serves stays at the
// same address meanwhile.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "family/plugins/settings_view.h"
#include "family/shared_settings.h"
#include "family/utility_plugin.h"
#include "framework/handles.h"
#include "framework/registry_snapshot.h"

class AttachedButton {
public:
    AttachedButton(UtilityContext& context, SharedSettings& settings);
    ~AttachedButton();

    // Opens the button settings key, which the button manager made from the
    // template's "Default" the first time, and fills the context; false when
    // the key cannot be had.
    bool Attach(bool ownIcon);
    void SetDescription(const char* text);
    void Revert();
    void ShowView(bool show);
    void Refresh();
    void SetThresholds(const int32_t* thresholds);
    bool Ready() const { return m_settings.connection != nullptr; }
    void Execute();

private:
    void TakeSnapshot();
    void ReadMultiImage();

    UtilityContext& m_context;
    SharedSettings& m_settings;
    std::string m_templateKeyPath;
    std::string m_keyName; // the button number, the settings key's name
    UniqueKey m_settingsKey;
    RegistrySnapshot m_snapshot;
    MultiImageRecord m_multiImage{};
    int32_t m_thresholds[3] = {};
    std::unique_ptr<SettingsView> m_view;
};

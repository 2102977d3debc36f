#include "family/plugins/plugin_switches.h"

#include <windows.h>

#include "framework/handles.h"
#include "framework/registry_values.h"

PluginSwitches ReadPluginSwitches(const std::string& templateName) {
    PluginSwitches switches;
    UniqueKey key;
    if (templateName.empty() ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kPluginSwitchesKey + templateName).c_str(), 0, KEY_READ,
                      key.put()) != ERROR_SUCCESS)
        return switches;
    auto on = [&](const char* name) {
        DWORD value = 0;
        return ReadRegNumber(key.get(), name, value) && value != 0;
    };
    switches.unavailable = on("Unavailable");
    switches.attachFails = on("Attach Fails");
    switches.ownIcon = on("Own Icon");
    switches.notReady = on("Not Ready");
    return switches;
}

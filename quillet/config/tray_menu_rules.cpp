#include "quillet/config/tray_menu_rules.h"

TrayMenuStates DecideMenuStates(bool connected, const std::vector<ExecuteEntry>& buttons) {
    TrayMenuStates states;
    states.configuration = connected;
    states.executeMenu = connected;
    states.scannerUtility = connected;
    for (const ExecuteEntry& button : buttons)
        states.execute.push_back(button.templateAvailable && button.pluginReady);
    return states;
}

EjectMenuChange DecideEjectMenu(bool connected, bool read, DWORD direction) {
    if (!connected)
        return EjectMenuChange::kGray;
    if (!read)
        return EjectMenuChange::kUnchanged;
    if (direction == 0)
        return EjectMenuChange::kForward;
    if (direction == 1)
        return EjectMenuChange::kBackward;
    return EjectMenuChange::kRemove;
}

// Which entries of the tray menu a user may choose, and what the paper-eject
// direction does to its submenu: the rules alone, apart from the menu.
#pragma once
#include <windows.h>

#include <vector>

struct ExecuteEntry {
    bool templateAvailable = false;
    bool pluginReady = false;
};

struct TrayMenuStates {
    bool configuration = false;
    bool executeMenu = false;
    std::vector<bool> execute; // by list position
    bool scannerUtility = false;
};

TrayMenuStates DecideMenuStates(bool connected, const std::vector<ExecuteEntry>& buttons);

enum class EjectMenuChange {
    kUnchanged, // the direction could not be read
    kForward,   // "Forward" checked, the submenu enabled
    kBackward,
    kRemove,    // a direction the scanner does not know: the submenu goes for good
    kGray,      // not connected
};

// `read` false: "Paper Eject Direction" could not be read.
EjectMenuChange DecideEjectMenu(bool connected, bool read, DWORD direction);

// The notification area's popup menu: loaded once, its "Execute" entries made
// from the listed buttons, and its enabled states refreshed before it opens.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/handles.h"
#include "framework/string.h"
#include "quillet/config/tray_menu_rules.h"

class TrayMenu {
public:
    // Loads the menu from the resources; false when it is missing.
    bool Load(HINSTANCE resources, bool scannerUtilityExists);

    // One "Execute" entry per button, "%d) %s" with the 1-based position.
    void SetButtons(const std::vector<CString>& texts);
    void RenameButton(int position, const CString& text);

    void ApplyStates(const TrayMenuStates& states);
    // Applies a paper-eject decision; the submenu, once removed, stays away.
    void ApplyEject(EjectMenuChange change);
    void CheckEject(DWORD direction);

    HMENU Popup() const { return m_popup; }
    bool HasEjectMenu() const { return m_ejectPresent; }

private:
    int EjectPosition() const { return m_scannerUtility ? 4 : 3; }

    UniqueMenu m_menu;
    HMENU m_popup = nullptr;
    HMENU m_execute = nullptr;
    bool m_scannerUtility = false;
    bool m_ejectPresent = false;
    int m_buttonCount = 0;
};

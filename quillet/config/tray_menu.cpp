#include "quillet/config/tray_menu.h"

#include "quillet/common/resource.h"

namespace {
constexpr int kExecutePosition = 1;
constexpr int kResourceExecuteEntries = 9;

void Enable(HMENU menu, UINT item, bool enabled, UINT how) {
    EnableMenuItem(menu, item, how | (enabled ? MF_ENABLED : MF_GRAYED));
}

CString EntryText(int position, const CString& text) {
    CString entry;
    entry.Format("%d) %s", position, text.c_str());
    return entry;
}
} // namespace

bool TrayMenu::Load(HINSTANCE resources, bool scannerUtilityExists) {
    m_menu.reset(LoadMenuA(resources, MAKEINTRESOURCEA(IDR_TRAY_MENU)));
    if (!m_menu)
        return false;
    m_popup = GetSubMenu(m_menu.get(), 0);
    m_execute = GetSubMenu(m_popup, kExecutePosition);
    // "Quit" only arrives as a command from a second start.
    DeleteMenu(m_popup, ID_QUIT, MF_BYCOMMAND);
    m_scannerUtility = scannerUtilityExists;
    if (!m_scannerUtility)
        DeleteMenu(m_popup, ID_SCANNER_UTILITY, MF_BYCOMMAND);
    for (int i = 0; i < kResourceExecuteEntries; ++i)
        DeleteMenu(m_execute, 0, MF_BYPOSITION);
    m_ejectPresent = true;
    return true;
}

void TrayMenu::SetButtons(const std::vector<CString>& texts) {
    while (GetMenuItemCount(m_execute) > 0)
        DeleteMenu(m_execute, 0, MF_BYPOSITION);
    m_buttonCount = static_cast<int>(texts.size());
    for (int p = 1; p <= m_buttonCount; ++p)
        AppendMenuA(m_execute, MF_STRING, ID_EXECUTE_FIRST + p - 1, EntryText(p, texts[p - 1]));
}

void TrayMenu::RenameButton(int position, const CString& text) {
    ModifyMenuA(m_execute, ID_EXECUTE_FIRST + position - 1, MF_BYCOMMAND | MF_STRING, ID_EXECUTE_FIRST + position - 1,
                EntryText(position, text));
}

void TrayMenu::ApplyStates(const TrayMenuStates& states) {
    Enable(m_popup, ID_BUTTON_CONFIGURATION, states.configuration, MF_BYCOMMAND);
    Enable(m_popup, kExecutePosition, states.executeMenu, MF_BYPOSITION);
    for (size_t i = 0; i < states.execute.size(); ++i)
        Enable(m_execute, ID_EXECUTE_FIRST + static_cast<UINT>(i), states.execute[i], MF_BYCOMMAND);
    if (m_scannerUtility)
        Enable(m_popup, ID_SCANNER_UTILITY, states.scannerUtility, MF_BYCOMMAND);
}

void TrayMenu::CheckEject(DWORD direction) {
    CheckMenuItem(m_popup, ID_EJECT_FORWARD, MF_BYCOMMAND | (direction == 0 ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(m_popup, ID_EJECT_BACKWARD, MF_BYCOMMAND | (direction == 1 ? MF_CHECKED : MF_UNCHECKED));
}

void TrayMenu::ApplyEject(EjectMenuChange change) {
    if (!m_ejectPresent)
        return;
    switch (change) {
    case EjectMenuChange::kUnchanged:
        return;
    case EjectMenuChange::kRemove:
        DeleteMenu(m_popup, EjectPosition(), MF_BYPOSITION);
        m_ejectPresent = false;
        return;
    case EjectMenuChange::kGray:
        Enable(m_popup, EjectPosition(), false, MF_BYPOSITION);
        Enable(m_popup, ID_EJECT_FORWARD, false, MF_BYCOMMAND);
        Enable(m_popup, ID_EJECT_BACKWARD, false, MF_BYCOMMAND);
        return;
    case EjectMenuChange::kForward:
    case EjectMenuChange::kBackward:
        CheckEject(change == EjectMenuChange::kForward ? 0 : 1);
        Enable(m_popup, EjectPosition(), true, MF_BYPOSITION);
        Enable(m_popup, ID_EJECT_FORWARD, true, MF_BYCOMMAND);
        Enable(m_popup, ID_EJECT_BACKWARD, true, MF_BYCOMMAND);
        return;
    }
}

// The seam between the installer core and its interface:
// the menu loop creates the main menu page through CreateMainMenuPage and
// frees the interface's shared resources through ReleaseInterfaceResources.
// install/ui provides both; until then main_menu_placeholder.cpp does.
#pragma once
#include <memory>

class CDialogBase;
class CInstallApp;

// A new, not yet created main menu page (template 102); null for none.
std::unique_ptr<CDialogBase> CreateMainMenuPage(CInstallApp& app);
// Start-up step 10: the style table.
void ReleaseInterfaceResources();

// The tests create no main menu page.
#include "install/core/main_menu.h"

#include "framework/dialog.h"

std::unique_ptr<CDialogBase> CreateMainMenuPage(CInstallApp&) { return nullptr; }
void ReleaseInterfaceResources() {}

// The installer's pages as the application object asks for them.
#pragma once
#include <memory>

#include "install/core/installer_pages.h"

class CDialogBase;
class CInstallApp;

// The pages of this library, for CInstallApp.
InstallerPages InstallerUiPages();

// A new, not yet created placeholder for the main menu page.
std::unique_ptr<CDialogBase> CreatePlaceholderMenuPage(CInstallApp& app);

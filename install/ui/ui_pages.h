// The installer's pages as the application object asks for them.
#pragma once
#include "install/core/installer_pages.h"

// The pages of this library, for CInstallApp.
InstallerPages InstallerUiPages();

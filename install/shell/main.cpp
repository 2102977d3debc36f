// install.exe, the CD's start program: the application object of the core
// with the pages of install/ui.
#include <windows.h>

#include "install/core/install_app.h"
#include "install/ui/ui_pages.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    CInstallApp app(InstallerUiPages());
    return app.Main(instance, commandLine);
}

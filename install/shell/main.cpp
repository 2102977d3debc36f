// install.exe, the CD's start program: the application object of the core
// with the pages of install/ui.
#include <windows.h>

#include "framework/library_search.h"
#include "install/core/install_app.h"
#include "install/ui/ui_pages.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // Before any library is loaded: none comes from the current folder (the
    // installer is often started from a download folder full of others).
    RemoveCurrentFolderFromLibrarySearch();
    CInstallApp app(InstallerUiPages());
    return app.Main(instance, commandLine);
}

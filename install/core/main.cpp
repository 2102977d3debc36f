// install.exe: the CD's start program.
#include <windows.h>

#include "install/core/install_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    CInstallApp app;
    return app.Main(instance, commandLine, show);
}

// install.exe: the CD's start program (Parts 5.1 to 5.6, 6.1 to 6.5).
#include <windows.h>

#include "install/core/install_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    CInstallApp app;
    return app.Main(instance, commandLine, show);
}

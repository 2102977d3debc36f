// Stand-in for the set-up programs of the CD's driver and applications and of
// the document reader. Switches:
//   /mark KEY     creates the installation mark KEY ("HKEY_LOCAL_MACHINE\..." or "HKEY_CURRENT_USER\...")
//   /installed    also writes the DWORD "INSTALLED" = 1 (the driver's set-up)
//   /delay MS     works for MS milliseconds before creating the mark
//   /notify       when done, posts the registered message "BrevantInstallation"
//                 (word parameter 1, long parameter 0) to every top-level window
//   /nomark       creates nothing (a failing set-up)
// Every start appends its command line to "setup.log" beside the program.
#include <windows.h>

#include <cstdlib>

#include "standin_util.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    AppendLog("setup.log", std::string("args=") + commandLine);
    std::vector<std::string> arguments = SplitArguments(commandLine);
    std::string mark;
    bool installed = false, notify = false, createMark = true;
    DWORD delay = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (lstrcmpiA(a.c_str(), "/mark") == 0 && hasValue)
            mark = arguments[++i];
        else if (lstrcmpiA(a.c_str(), "/delay") == 0 && hasValue)
            delay = static_cast<DWORD>(strtoul(arguments[++i].c_str(), nullptr, 10));
        else if (lstrcmpiA(a.c_str(), "/installed") == 0)
            installed = true;
        else if (lstrcmpiA(a.c_str(), "/notify") == 0)
            notify = true;
        else if (lstrcmpiA(a.c_str(), "/nomark") == 0)
            createMark = false;
    }
    if (delay)
        Sleep(delay);
    if (createMark && !mark.empty())
        CreateMark(mark, installed);
    if (notify)
        PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("BrevantInstallation"), 1, 0);
    return 0;
}

// Stand-in for the platform's driver installer ("dpinst.exe", "dpinst64.exe";
// the CD carries this one program under both names). It appends
// "program=<its own file name>|args=<command line>|cwd=<current folder>" to
// "dpinst.log" beside it, so a test sees which of the two ran, and ends with 0.
// It writes nothing to the registry: the model's installation mark is the
// installer's to create after a run. With "/fail" it ends with 0x80000000, as
// the real one does when it installed nothing.
#include <windows.h>

#include "standin_util.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    char folder[MAX_PATH + 1] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    AppendLog("dpinst.log", "program=" + OwnFileName() + "|args=" + commandLine + "|cwd=" + folder);
    for (const std::string& argument : SplitArguments(commandLine)) {
        if (lstrcmpiA(argument.c_str(), "/fail") == 0)
            return static_cast<int>(0x80000000u);
    }
    return 0;
}

// Stand-in for the platform's driver installer ("dpinst.exe", "dpinst64.exe"):
// logs its command line and current folder to "dpinst.log" beside it, creates
// every mark listed in "dpinst.ini" [Driver Package] "Marks" (separated by
// semicolons) with a non-zero "INSTALLED", and ends with 0. With "/fail" it
// installs nothing and ends with 0x80000000, as the real one does when
// nothing was installed.
#include <windows.h>

#include "standin_util.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    char folder[MAX_PATH + 1] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    AppendLog("dpinst.log", std::string("args=") + commandLine + "|cwd=" + folder);
    for (const std::string& argument : SplitArguments(commandLine)) {
        if (lstrcmpiA(argument.c_str(), "/fail") == 0)
            return static_cast<int>(0x80000000u);
    }
    char marks[4096] = "";
    GetPrivateProfileStringA("Driver Package", "Marks", "", marks, sizeof(marks), (OwnFolder() + "dpinst.ini").c_str());
    std::string list = marks;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        std::string mark = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!mark.empty())
            CreateMark(mark, true);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return 0;
}

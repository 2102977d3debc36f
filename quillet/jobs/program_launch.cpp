// Starting the user's programs with the files a job made.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <initializer_list>

#include "program_launch.h"
#include "scan_job.h"

namespace {
constexpr DWORD kIdleWaitMs = 15000;

CString ProgramFolder(const char* program) {
    CString folder = program;
    const int slash = folder.ReverseFind('\\');
    return slash < 0 ? CString() : folder.Left(slash + 1);
}
} // namespace

bool BuildLaunchParameters(const char* commandLine, const char* file, char* parameters) {
    const char* text = commandLine;
    while (*text == ' ')
        ++text;
    CString result;
    if (!*text) {
        result.Format("\"%s\"", file);
    } else {
        result = text;
        result.ReplaceFirst("%1", file);
    }
    // A longer text would lose the file's path or part of the user's options.
    if (result.GetLength() >= MAX_PATH)
        return false;
    memcpy(parameters, result.c_str(), result.GetLength() + 1);
    return true;
}

bool StartProgram(const char* program, const char* parameters) {
    const CString folder = ProgramFolder(program);
    for (const char* verb : {static_cast<const char*>(nullptr), "open"}) {
        SHELLEXECUTEINFOA start = {};
        start.cbSize = sizeof(start);
        start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        start.lpVerb = verb;
        start.lpFile = program;
        start.lpParameters = parameters && *parameters ? parameters : nullptr;
        start.lpDirectory = folder.IsEmpty() ? nullptr : folder.c_str();
        start.nShow = SW_SHOWNORMAL;
        if (ShellExecuteExA(&start)) {
            if (start.hProcess) {
                WaitForInputIdle(start.hProcess, kIdleWaitMs);
                CloseHandle(start.hProcess);
            }
            return true;
        }
    }
    return false;
}

void ScanJob::LaunchProgram(const char* file) {
    char parameters[MAX_PATH];
    if (!BuildLaunchParameters(m_program.commandLine, file, parameters))
        return;
    StartProgram(m_program.exePathname, parameters);
}

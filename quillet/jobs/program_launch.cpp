// Starting the user's programs with the files a job made.
#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "framework/paths.h"
#include "framework/shell_start.h"
#include "quillet/jobs/program_launch.h"

namespace {
constexpr DWORD kIdleWaitMs = 15000;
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
    const CString folder = FolderOf(program);
    for (const char* verb : {static_cast<const char*>(nullptr), "open"}) {
        ShellStart start;
        start.verb = verb;
        start.file = program;
        start.parameters = parameters;
        start.folder = folder;
        start.wantProcess = true;
        ShellStartResult started = StartThroughShell(start);
        if (started.started) {
            if (started.process)
                WaitForInputIdle(started.process.get(), kIdleWaitMs);
            return true;
        }
    }
    return false;
}

bool LaunchProgram(const ProgramValues& program, const char* file) {
    char parameters[MAX_PATH];
    if (!BuildLaunchParameters(program.commandLine, file, parameters))
        return false;
    return StartProgram(program.exePathname, parameters);
}

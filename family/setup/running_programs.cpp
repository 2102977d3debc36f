/*
 * Ends the programs running from a folder in two rounds. It first collects them with open handles,
 * then starts the button manager with its quit switch and waits; what remains gets a close message
 * to its visible windows and a second wait. The list shrinks with each wait, and its final size is
 * the answer. No process is ended by force.
 */
#include "family/setup/running_programs.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "framework/handles.h"
#include "framework/process_waits.h"

namespace {

const DWORD kQuitWaitMs = 20000;
const DWORD kCloseWaitMs = 10000;

struct RunningProgram {
    DWORD id = 0;
    std::string path;
    UniqueHandle process;
};

// Accepts only files directly in the folder, ignoring case: for "C:\P\" it takes "c:\p\a.exe" but
// not "C:\P\sub\a.exe".
bool InFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && _strnicmp(path.c_str(), folder.c_str(), folder.size()) == 0 &&
           path.find('\\', folder.size()) == std::string::npos;
}

std::vector<RunningProgram> ProgramsRunningFrom(const std::string& folder) {
    std::vector<RunningProgram> programs;
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return programs;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        // The set-up may itself run from this folder and must not wait for its own end.
        if (entry.th32ProcessID == GetCurrentProcessId())
            continue;
        // SYNCHRONIZE is needed for the waits. The handle kept open also prevents the process ID
        // from being reused before CloseWindowOf compares it.
        UniqueHandle process(
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        if (!process)
            continue;
        char path[MAX_PATH] = "";
        if (!GetModuleFileNameExA(process.get(), nullptr, path, MAX_PATH) || !InFolder(path, folder))
            continue;
        programs.push_back({entry.th32ProcessID, path, std::move(process)});
    }
    return programs;
}

// Waits until every program has ended or the time is up; drops those that ended.
void WaitForEnd(std::vector<RunningProgram>& programs, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    std::vector<RunningProgram> left;
    for (RunningProgram& program : programs) {
        // All programs share one time limit: if the first takes 7000 of 10000 ms, the next gets at
        // most 3000. The unsigned difference stays right when the tick count wraps.
        const DWORD spent = GetTickCount() - start;
        if (!WaitForProcessEndWithin(program.process, spent < timeoutMs ? timeoutMs - spent : 0))
            left.push_back(std::move(program));
    }
    programs = std::move(left);
}

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Posted, not sent, so a hung program cannot block the set-up.
    if (owner == static_cast<DWORD>(processId) && IsWindowVisible(window))
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

int EndProgramsRunningFrom(const std::string& folder) {
    std::vector<RunningProgram> programs = ProgramsRunningFrom(folder);
    if (programs.empty())
        return 0;
    for (const RunningProgram& program : programs)
        std::printf("  ending %s\n", program.path.c_str());
    const std::string quit = "\"" + folder + "Quillet.exe\" /q";
    const DWORD start = GetTickCount();
    StartedProcess asking = StartCommandLine(quit.c_str(), SW_SHOWNORMAL, folder.c_str(), DETACHED_PROCESS);
    if (asking.started)
        WaitForProcessEndWithin(asking.process, kQuitWaitMs);
    const DWORD spent = GetTickCount() - start;
    // The quit request's own run counts against the 20 seconds. If it could not be started, this
    // only drops programs that have already ended.
    WaitForEnd(programs, asking.started && spent < kQuitWaitMs ? kQuitWaitMs - spent : 0);
    for (const RunningProgram& program : programs)
        EnumWindows(CloseWindowOf, static_cast<LPARAM>(program.id));
    WaitForEnd(programs, kCloseWaitMs);
    for (const RunningProgram& program : programs)
        std::printf("  %s still runs\n", program.path.c_str());
    return static_cast<int>(programs.size());
}

/*
 * Starts a program or document through the shell and can hand back its process for a later wait.
 */
#include "install/core/shell_run.h"

#include <windows.h>

#include <shellapi.h>

ShellStartResult ShellOpen(const std::string& file, const std::string& parameters, bool wantProcess) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = (wantProcess ? SEE_MASK_NOCLOSEPROCESS : 0) | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellStartResult result;
    result.started = ShellExecuteExA(&info) != FALSE;
    // The shell leaves closing this handle to the caller, so the result takes it over.
    if (result.started && wantProcess)
        result.process.reset(info.hProcess);
    return result;
}

unsigned long WaitForProcessEnd(const UniqueHandle& process) {
    if (!process)
        return 0;
    // Blocks the calling thread without a time limit.
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

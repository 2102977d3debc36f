/*
 * Starts something through the shell and waits for a process by its handle. A caller that wants to
 * wait must set wantProcess, since only then does the result carry a handle. Both waits set
 * exitCode only on success.
 */
#include "framework/shell_start.h"

#include <shellapi.h>

#include "framework/process_waits.h"

ShellStartResult StartThroughShell(const ShellStart& start) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = (start.wantProcess ? SEE_MASK_NOCLOSEPROCESS : 0) | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = start.verb;
    info.lpFile = start.file;
    // An empty text is passed as null, the same as one not given.
    info.lpParameters = start.parameters && *start.parameters ? start.parameters : nullptr;
    info.lpDirectory = start.folder && *start.folder ? start.folder : nullptr;
    info.nShow = start.show;
    ShellStartResult result;
    result.started = ShellExecuteExA(&info) != FALSE;
    if (result.started && start.wantProcess)
        result.process.reset(info.hProcess);
    return result;
}

bool WaitForProcessEnd(const UniqueHandle& process, DWORD& exitCode) {
    if (!process || WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    // STILL_ACTIVE is 259, so a process that ends with exactly that code is also reported as
    // unreadable.
    if (!GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE)
        return false;
    exitCode = code;
    return true;
}

bool WaitForProcessEndPumping(const UniqueHandle& process, DWORD& exitCode) {
    if (!process)
        return false;
    const HANDLE handle = process.get();
    bool quit = false, ended = false;
    WPARAM quitCode = 0;
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        ended = woke == WAIT_OBJECT_0;
        // With one handle, WAIT_OBJECT_0 means the process ended and the next value means messages
        // are waiting; anything else is a failed wait and ends the loop too.
        if (woke != WAIT_OBJECT_0 + 1)
            break;
        PumpMessages(quit, quitCode);
    }
    // Done before the result is checked, so the quit message survives a failed wait as well.
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
    DWORD code = 0;
    if (!ended || !GetExitCodeProcess(handle, &code) || code == STILL_ACTIVE)
        return false;
    exitCode = code;
    return true;
}

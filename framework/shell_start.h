// Starting programs, documents and folders through the shell, and waiting
// for what was started.
#pragma once
#include <windows.h>

#include "framework/handles.h"

struct ShellStart {
    const char* verb = nullptr; // null: the file type's default verb
    const char* file = nullptr;
    const char* parameters = nullptr;
    const char* folder = nullptr; // working folder; null: the caller's
    int show = SW_SHOWNORMAL;
    bool wantProcess = false; // ask the shell for the started process
};

struct ShellStartResult {
    bool started = false;
    UniqueHandle process; // empty when not asked for or the shell reported none
};

ShellStartResult StartThroughShell(const ShellStart& start);

// Waits for the process to end and reads its exit code; false when there is
// no process or its exit code cannot be read.
bool WaitForProcessEnd(const UniqueHandle& process, DWORD& exitCode);

// Waits for the process to end while handling this thread's messages, for a
// GUI thread that starts a process which may talk to every top-level window
// (a DDE conversation, a broadcast) and would wait for an answer. A quit
// message that arrives meanwhile is posted again once the wait is over.
bool WaitForProcessEndPumping(const UniqueHandle& process, DWORD& exitCode);

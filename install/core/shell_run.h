// Starting programs, folders and documents through the shell.
#pragma once
#include <string>

#include "framework/handles.h"

struct ShellStartResult {
    bool started = false;
    UniqueHandle process; // empty when the shell reported no process
};

// The shell's "open" verb, shown normally; with `wantProcess` the shell is
// asked for the started process's handle.
ShellStartResult ShellOpen(const std::string& file, const std::string& parameters, bool wantProcess);
// Waits for the process to end; its exit code (0 for no process).
unsigned long WaitForProcessEnd(const UniqueHandle& process);

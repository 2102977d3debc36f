// The platform's driver installer ("dpinst.exe", "dpinst64.exe") on the CD:
// started through the shell, awaited, and its outcome read.
#pragma once
#include <windows.h>

#include <string>

#include "framework/shell_start.h"

// The driver installer's exit code when it installed nothing.
constexpr DWORD kNothingInstalled = 0x80000000;

// The exit code of a finished start; kNothingInstalled when the program could
// not be started, the shell reported no process or its exit code could not be
// read, so that only a run seen to end counts.
DWORD DriverInstallerOutcome(const ShellStartResult& start);

// Starts `program` with `parameters` (verb "open", shown normally, in the
// current folder), waits until it ends and returns its outcome.
DWORD RunDriverInstaller(const std::string& program, const std::string& parameters);

// The parameters when Model.ini gives none: "/q /SA" when a catalogue file
// ("*.cat") lies in the current folder, otherwise "/SA".
std::string DefaultDriverInstallerParameters();

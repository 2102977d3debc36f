// Helpers of the CD's stand-in programs: their folder, a log beside them,
// command-line switches and registry marks.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The folder of the running program, with a trailing backslash.
std::string OwnFolder();
// The running program's file name without its folder, e.g. "dpinst64.exe".
std::string OwnFileName();
// Appends one line to `name` in the program's folder.
void AppendLog(const std::string& name, const std::string& line);
// The command line split into arguments (double quotes group, and are removed).
std::vector<std::string> SplitArguments(const char* commandLine);
// Creates "HKEY_LOCAL_MACHINE\..." or "HKEY_CURRENT_USER\..."; with `installed`
// also writes the DWORD "INSTALLED" = 1. False when the text names no root.
bool CreateMark(const std::string& mark, bool installed);

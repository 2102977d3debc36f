// msgspy.dll, the hook the driver puts into another program's thread: its
// settings in the driver's registry key and the hook itself.
#pragma once
#include <windows.h>

#include <string>

// Writes one of the spy's settings (a file it writes to), for the hooked
// program to read. Throws DriverError when it cannot.
void SetSpySetting(const char* name, const std::string& value);

// Hooks the thread with the spy's entry point; the caller unhooks it. Throws
// DriverError when msgspy.dll or the entry is missing or the hook fails.
HHOOK HookWithSpy(int kind, const char* entry, DWORD thread);

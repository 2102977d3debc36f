// The library search of our programs: the current folder is no part of it,
// so that a library of a family or system name lying in whatever folder the
// program was started from (a download folder, a CD, a share) is never loaded
// in place of the real one. Libraries named by bare name are still found in
// the program's folder first, then in the system's folder.
#pragma once
#include <windows.h>

// The calls the platform offers for it; either may be missing.
struct LibrarySearchCalls {
    // Windows 8 on, and Vista and 7 with the loader update: only the
    // program's folder, the system's and folders added on purpose.
    BOOL(WINAPI* setDefaultDllDirectories)(DWORD flags) = nullptr;
    // Windows XP SP1 on: an empty folder takes the current one out and keeps
    // the rest of the usual order (the PATH too).
    BOOL(WINAPI* setDllDirectory)(LPCSTR folder) = nullptr;
};

// The calls as this system's kernel32 has them, looked up so that a system
// without one still starts the program.
LibrarySearchCalls PlatformLibrarySearchCalls();

enum class LibrarySearch {
    kDefaultFolders, // the default folders only
    kNoDllDirectory, // the usual order without the current folder
    kUnchanged,      // neither call there (or both refused): as the system has it
};

// The strictest of the calls that is there and works.
LibrarySearch HardenLibrarySearch(const LibrarySearchCalls& calls);

// Takes the current folder out of the process's library search with this
// system's calls; called first thing at start. False where the system cannot
// (before Windows XP SP1).
bool RemoveCurrentFolderFromLibrarySearch();

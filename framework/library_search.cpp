#include "framework/library_search.h"

#include "framework/proc_address.h"

namespace {
#ifndef LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
constexpr DWORD LOAD_LIBRARY_SEARCH_DEFAULT_DIRS = 0x00001000;
#endif
} // namespace

LibrarySearchCalls PlatformLibrarySearchCalls() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    LibrarySearchCalls calls;
    calls.setDefaultDllDirectories =
        ProcAddress<decltype(calls.setDefaultDllDirectories)>(kernel, "SetDefaultDllDirectories");
    calls.setDllDirectory = ProcAddress<decltype(calls.setDllDirectory)>(kernel, "SetDllDirectoryA");
    return calls;
}

LibrarySearch HardenLibrarySearch(const LibrarySearchCalls& calls) {
    // The default folders leave out the PATH as well; the family's libraries
    // are loaded from the program's folder or by full path, the system's from
    // the system folder, so nothing we load is lost with it.
    if (calls.setDefaultDllDirectories && calls.setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS))
        return LibrarySearch::kDefaultFolders;
    if (calls.setDllDirectory && calls.setDllDirectory(""))
        return LibrarySearch::kNoDllDirectory;
    return LibrarySearch::kUnchanged;
}

bool RemoveCurrentFolderFromLibrarySearch() {
    return HardenLibrarySearch(PlatformLibrarySearchCalls()) != LibrarySearch::kUnchanged;
}

#include "framework/family_library.h"

void** LibraryTable(HMODULE library, const char* entryPoint) {
    using EntryFn = void** (*)();
    auto entry = library ? ProcAddress<EntryFn>(library, entryPoint) : nullptr;
    return entry ? entry() : nullptr;
}

UniqueModule LoadLibraryFrom(const char* path) {
    if (!path || !*path)
        return UniqueModule();
    return UniqueModule(LoadLibraryA(path));
}

#include "framework/late_library.h"

#include "framework/handles.h"

namespace late_library {
namespace {

// Each library's handle, owned by a static of its own that is made, once,
// by the first call that needs it, on whichever thread.
template <Library kLibrary> HMODULE Loaded(const char* name) {
    static const UniqueModule module(LoadLibraryA(name));
    return module.get();
}

HMODULE Module(Library library) {
    switch (library) {
    case kWinInet: return Loaded<kWinInet>("wininet.dll");
    case kCrypt32: return Loaded<kCrypt32>("crypt32.dll");
    case kSpooler: return Loaded<kSpooler>("winspool.drv");
    case kCommonDialogs: return Loaded<kCommonDialogs>("comdlg32.dll");
    case kLibraryCount: break;
    }
    return nullptr;
}

} // namespace

FARPROC Find(Library library, const char* function) {
    const HMODULE module = Module(library);
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return GetProcAddress(module, function);
}

} // namespace late_library

bool CloseInternetHandle(HINTERNET handle) {
    const auto close = LATE_FUNCTION(kWinInet, InternetCloseHandle);
    return close && close(handle);
}

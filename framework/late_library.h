// System libraries loaded on the first call into them instead of before the
// program starts: the tray instance calls neither the Internet functions,
// crypto, the spooler nor the common dialogs before its message loop waits,
// and every library loaded at start costs its load and that of the libraries
// it imports in turn. A library once loaded stays for the process's life.
#pragma once
#include <windows.h>

namespace late_library {

enum Library { kWinInet, kCrypt32, kSpooler, kCommonDialogs, kLibraryCount };

// The named function of the library, which is loaded on the first call;
// null, with the last error set, when the library or the function is missing.
FARPROC Find(Library library, const char* function);

template <typename Fn> Fn Function(Library library, const char* function) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Find(library, function)));
}

} // namespace late_library

// The function NAME of the library late_library::LIBRARY, typed as its
// declaration in the platform's header: LATE_FUNCTION(kWinInet, InternetOpenA).
#define LATE_FUNCTION(library, name) ::late_library::Function<decltype(&name)>(::late_library::library, #name)

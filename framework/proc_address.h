// A library's export as a function of the type the caller knows it has.
#pragma once
#include <windows.h>

template <typename Fn>
Fn ProcAddress(HMODULE library, const char* name) {
    // Through void*: the platform declares every export as a function without arguments.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

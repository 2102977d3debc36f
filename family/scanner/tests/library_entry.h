#pragma once
#include <windows.h>

// The entry point of a loaded library as the function type it really has.
template <typename Fn> Fn EntryPoint(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

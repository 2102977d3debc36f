/*
 * Finds the library or program this code is linked into by the address of its own function.
 */
#include "family/plugins/this_module.h"

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    // Leaves the reference count alone, so callers must not free the handle.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

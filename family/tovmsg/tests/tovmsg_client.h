#pragma once
#include <windows.h>

#include "family/tovmsg.h"

inline void** LoadTovMsg() {
    HMODULE module = LoadLibraryA("TovMsg.dll");
    auto entry = module ? reinterpret_cast<TovMsgGetFunctionTableFn>(
                              reinterpret_cast<void*>(GetProcAddress(module, "TovMsg_GetFunctionTable")))
                        : nullptr;
    return entry ? entry() : nullptr;
}
template <typename Fn> Fn TovSlot(void** table, int slot) { return reinterpret_cast<Fn>(table[slot]); }

// The scanner family's libraries are reached through one exported entry
// point that returns a table of function addresses; operations are table slots.
#pragma once
#include <windows.h>

#include "framework/handles.h"
#include "framework/proc_address.h"

// The table the library's entry point returns; null when the library is not
// loaded, lacks the entry point or the entry point answers null.
void** LibraryTable(HMODULE library, const char* entryPoint);

// Slot `slot` of a table, as the function type the caller knows it has.
template <typename Fn> Fn Slot(void* const* table, int slot) { return reinterpret_cast<Fn>(table[slot]); }

// A library loaded by full path; empty when the path is empty or loading fails.
UniqueModule LoadLibraryFrom(const char* path);

// Pins the byte layout of records shared with the scanner family's 32-bit
// libraries. The programs ship as 32-bit code, where every pin holds; a 64-bit
// build of the same sources (used to test on machines that cannot run 32-bit
// code) has wider pointers, so the pins apply to the 32-bit build only; so
// do the native 64-bit builds of the fuzzing targets.
#pragma once
#include <cstddef>

#if __SIZEOF_POINTER__ != 4
#define PIN_SIZE(type, size) static_assert(true, "")
#define PIN_OFFSET(type, field, offset) static_assert(true, "")
#else
#define PIN_SIZE(type, size) static_assert(sizeof(type) == (size), #type " must take " #size " bytes")
// Records that embed framework objects with a table pointer are not standard
// layout; their offsets are still fixed by the compiler, so the warning is muted.
#define PIN_OFFSET(type, field, offset)                                                                    \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")               \
        static_assert(offsetof(type, field) == (offset), #type "::" #field " must sit at byte " #offset); \
    _Pragma("GCC diagnostic pop")
#endif

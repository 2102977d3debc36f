// The TovMsg library "TovMsg.dll": export "TovMsg_GetFunctionTable" (no
// arguments) returns its table. Every operation is a plain function whose
// caller removes the arguments (cdecl).
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/layout.h"

namespace tovmsg_slot {
constexpr int kMessageText = 0;    // TovMsgTextFn
constexpr int kMessageBox = 1;     // TovMsgBoxFn
constexpr int kProgressCreate = 2; // TovMsgProgressCreateFn
constexpr int kProgressText = 3;   // TovMsgProgressTextFn
constexpr int kProgressPercent = 4; // TovMsgProgressPercentFn
constexpr int kProgressClose = 5;  // TovMsgProgressCloseFn
constexpr int kTableSize = 8;
} // namespace tovmsg_slot

constexpr int kTovMsgTextCapacity = 260;

// The progress window's descriptor: sixteen 32-bit values in the 32-bit build.
struct ProgressDescriptor {
    HWND owner;          // 0: owner window, or null
    uintptr_t reserved1; // 1
    const char* text;    // 2: the first line (and the window caption)
    uintptr_t reserved3; // 3
    const char* detail;  // 4: the second line; slot 3 replaces it
    int32_t showBar;     // 5: 1 shows the progress bar
    int32_t showCancel;  // 6: ignored; the window has no Cancel button
    int32_t showPercent; // 7: 1 shows the percentage as text
    int32_t range;       // 8: the percentage that fills the bar (100; 0 counts as 100)
    int32_t reserved[7]; // 9-15
};
PIN_SIZE(ProgressDescriptor, 64);

// (message number, buffer, capacity): the message's text into the buffer;
// answers its length, or 0 (and an empty buffer) for an unknown number.
using TovMsgTextFn = int (*)(int number, char* buffer, int capacity);
// (owner or null, message number, text or null for the number's own text, 0,
// caption, MessageBox style flags, icon for the box's caption or null):
// the identifier of the button that closed the box (IDOK, IDYES, ...).
using TovMsgBoxFn = int (*)(HWND owner, int number, const char* text, int reserved, const char* caption,
                            UINT style, HICON icon);
// (descriptor, 0): non-zero when the window was made; one progress window at a time.
using TovMsgProgressCreateFn = int (*)(const ProgressDescriptor* descriptor, int reserved);
// (line, text): line 0 replaces the second line, 1 the first; non-zero when shown.
using TovMsgProgressTextFn = int (*)(int line, const char* text);
// (percent): moves the bar; non-zero when shown.
using TovMsgProgressPercentFn = int (*)(int percent);
using TovMsgProgressCloseFn = void (*)();
using TovMsgGetTableFn = void** (*)();

// The TovMsg library: numbered user messages, their message box and a
// progress window. "TovMsg_GetFunctionTable" returns the table (cdecl).
#pragma once
#include <windows.h>

namespace tovmsg_slot {
constexpr int kMessageText = 0;    // TovMsgTextFn
constexpr int kMessageBox = 1;     // TovMsgBoxFn
constexpr int kProgressCreate = 2; // progress window: create
constexpr int kProgressText = 3;   // progress window: text
constexpr int kProgressPercent = 4; // progress window: position
constexpr int kProgressClose = 5;  // progress window: close
constexpr int kTableSize = 6;
} // namespace tovmsg_slot

using TovMsgGetFunctionTableFn = void** (*)();
// (message number, buffer, capacity): the message's text; non-zero when known.
using TovMsgTextFn = int (*)(int number, char* buffer, int capacity);
// (owner or null, message number, text, 0, caption, style flags, icon): the
// id of the button that closed the box (6 Yes).
using TovMsgBoxFn = int (*)(HWND owner, int number, const char* text, int reserved, const char* caption,
                            UINT style, HICON icon);

// Additions of the TovMsg stand-in (family/tovmsg).
#include <cstdint>

#include "framework/layout.h"

constexpr int kTovMsgTextCapacity = 260;

// The progress window's descriptor: sixteen 32-bit values in the 32-bit build.
struct ProgressDescriptor {
    HWND owner;          // 0: owner window, or null
    uintptr_t reserved1; // 1
    const char* text;    // 2: the first line (and the window caption)
    uintptr_t reserved3; // 3
    const char* detail;  // 4: the second line; kProgressText replaces it
    int32_t showBar;     // 5: 1 shows the progress bar
    int32_t showCancel;  // 6: ignored; the window has no Cancel button
    int32_t showPercent; // 7: 1 shows the percentage as text
    int32_t range;       // 8: the percentage that fills the bar (100; 0 counts as 100)
    int32_t reserved[7]; // 9-15
};
PIN_SIZE(ProgressDescriptor, 64);

// Text slot: answers the text's length, or 0 (and an empty buffer) for an unknown number.
// Message box: a null or empty text shows the number's own text.
// (descriptor, 0): non-zero when the window was made; one progress window at a time.
using TovMsgProgressCreateFn = int (*)(const ProgressDescriptor* descriptor, int reserved);
// (line, text): line 0 replaces the second line, 1 the first; non-zero when shown.
using TovMsgProgressTextFn = int (*)(int line, const char* text);
// (percent): moves the bar; non-zero when shown.
using TovMsgProgressPercentFn = int (*)(int percent);
using TovMsgProgressCloseFn = void (*)();

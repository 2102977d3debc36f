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

// Numbered user messages through the TovMsg library.
#pragma once
#include <windows.h>

#include "framework/string.h"

// The text of a message (at most 259 characters), empty when unknown.
CString TovMessageText(void** tovMsgTable, int number);
// Shows a message with the TovMsg message box; the id of the button that closed it.
int ShowTovMessage(void** tovMsgTable, HWND owner, int number, const char* text, const char* caption, UINT style,
                   HICON icon);

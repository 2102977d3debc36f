// Handing files to the user's mail program through Simple MAPI.
#pragma once
#include <windows.h>

#include "family/shared_settings.h"
#include "framework/string_array.h"

// A new message with the files attached, shown to the user for sending; the
// simpler hand-over when the mail program refuses the message. Listed files
// that do not exist are left out; with none left there is nothing to send.
void SendByMail(const CStringArray& files, const SharedSettings& settings, HWND owner);

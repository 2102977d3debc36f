// The menu command that runs a button named on the command line.
#pragma once
#include <windows.h>

#include "quillet/common/resource.h"

// The command for the command line's pending button n (32775 + n), or 0 when
// that identifier is another entry of the menu: "/B 16" would be Quit, "/B -2"
// Exit, and a button number must never run those.
inline UINT PendingButtonCommand(int pendingButton) {
    if (pendingButton < 0 || pendingButton >= ID_QUIT - ID_EXECUTE_FIRST)
        return 0;
    return static_cast<UINT>(ID_EXECUTE_FIRST + pendingButton);
}

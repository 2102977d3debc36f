// Asking the system to restart the computer, as the completion dialog does.
#pragma once

// On the NT family enables the shutdown privilege in the process token first
// (and asks nothing when the token cannot be opened); then asks for a reboot
// without force flags. True when the request was accepted.
bool RequestSystemRestart();

// What the application object hands the main dialog from its command line and
// its own state.
#pragma once
#include "framework/string.h"

struct MainDialogInputs {
    bool showExport = false;       // "/EXPORT": the export button shows
    bool commandLineEmpty = true;
    int pendingButton = -1;        // "/B n" not yet run
    CString scannerUtility;        // the scanner utility program read at start-up
    // The application's flags: set by the quit command, it ends the program
    // without asking; `busy` while a button job started by a command runs.
    bool* quitWithoutAsking = nullptr;
    bool* busy = nullptr;
};

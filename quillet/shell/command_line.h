// The button manager's command line: options found anywhere in the line,
// without regard to case.
#pragma once
#include "framework/string.h"

struct CommandLine {
    bool quit = false;        // the whole line is "/q"
    int pendingButton = -1;   // "/B" n
    bool showMain = false;    // "/M"
    bool exportFlag = false;  // "/EXPORT"
    bool skipButtons = false; // "/SKIPBTN"
    CString iniPath;          // the first double-quoted text, upper-cased
};

CommandLine ParseCommandLine(const char* line);

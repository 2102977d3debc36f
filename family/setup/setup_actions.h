// The set-up's three actions; each prints what it does and answers the exit code.
#pragma once
#include "family/setup/command_line.h"

enum SetupExit { kExitDone = 0, kExitUsage = 1, kExitRefused = 2, kExitFailed = 3, kExitNotInstalled = 4 };

int Install(const SetupOptions& options);
int Uninstall(const SetupOptions& options);
int List();

/*
 * Runs a driver installer in two steps, the shell start and the reading of its outcome, and picks
 * parameters for it when none are configured.
 */
#include "install/core/driver_installer.h"

#include "framework/handles.h"

DWORD DriverInstallerOutcome(const ShellStartResult& start) {
    DWORD code = 0;
    if (!start.started || !WaitForProcessEnd(start.process, code))
        return kNothingInstalled;
    return code;
}

DWORD RunDriverInstaller(const std::string& program, const std::string& parameters) {
    ShellStart start;
    start.verb = "open";
    start.file = program.c_str();
    start.parameters = parameters.c_str();
    start.wantProcess = true;
    return DriverInstallerOutcome(StartThroughShell(start));
}

std::string DefaultDriverInstallerParameters() {
    WIN32_FIND_DATAA data;
    // One match is enough; the names and number of catalogues do not matter.
    UniqueFind catalogue(FindFirstFileA("*.cat", &data));
    return catalogue ? "/q /SA" : "/SA";
}

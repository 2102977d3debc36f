// ProductSetup.exe: installs one scanner product into the prefix the way the
// scanner's own installer would, or uninstalls it. See command_line.h.
#include <cstdio>
#include <string>
#include <vector>

#include "family/setup/command_line.h"
#include "family/setup/setup_actions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SetupOptions options = ParseCommandLine(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "ProductSetup: %s\n%s", options.error.c_str(), kUsage);
        return kExitUsage;
    }
    int result = kExitUsage;
    switch (options.action) {
    case SetupOptions::Action::kInstall: result = Install(options); break;
    case SetupOptions::Action::kUninstall: result = Uninstall(options); break;
    case SetupOptions::Action::kList: result = List(); break;
    default: std::fputs(kUsage, stdout); result = kExitDone; break;
    }
    std::fflush(stdout);
    return result;
}

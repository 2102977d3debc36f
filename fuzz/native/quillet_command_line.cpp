// The button manager's command line: any text (up to its first zero, as the
// platform hands it over) parses without fault, and what it gives back is
// consistent with the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quillet/shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const CommandLine options = ParseCommandLine(line.c_str());
    // The ini path is text from inside the line.
    if (static_cast<size_t>(options.iniPath.GetLength()) + 2 > line.size() && !options.iniPath.IsEmpty())
        std::abort();
    // No "/B" leaves the pending button at -1.
    std::string upper(line.c_str());
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (upper.find("/B") == std::string::npos && options.pendingButton != -1)
        std::abort();
    if (options.quit && upper != "/Q")
        std::abort();
    return 0;
}

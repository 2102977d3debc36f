// The installer's reading of a configuration file's text: the lists the
// profile reader hands back (section names, a section's lines) split into
// lines, and each line into key and value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "install/core/ini_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = SplitZeroList(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line.find('\0') != std::string::npos)
            std::abort();
        total += line.size() + 1;
        std::string key, value;
        SplitIniLine(line, key, value);
        if (key.find('=') != std::string::npos || value.find("\\n") != std::string::npos ||
            key.size() + value.size() > line.size())
            std::abort();
    }
    if (total > size + 1)
        std::abort();
    return 0;
}

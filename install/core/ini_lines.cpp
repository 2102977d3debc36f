/*
 * Cuts the profile reader's raw buffers into strings and its lines into keys and values, purely in
 * memory.
 */
#include "install/core/ini_lines.h"

namespace {
void ReplaceBackslashN(std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // There is no escape for the backslash itself: a value "C:\new" becomes "C:", a line break
        // and "ew".
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    value.swap(out);
}
} // namespace

std::vector<std::string> SplitZeroList(const char* buffer, size_t length) {
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (buffer[i] == '\0') {
            // An empty string is the second zero that ends the list.
            if (i == start)
                break;
            items.emplace_back(buffer + start, i - start);
            start = i + 1;
        }
    }
    // For the six characters "A=1", zero, "B=" the loop yields "A=1" and this adds "B=".
    if (start < length && buffer[start] != '\0') // a cut last string without terminator
        items.emplace_back(buffer + start, length - start);
    return items;
}

void SplitIniLine(const std::string& line, std::string& key, std::string& value) {
    size_t equals = line.find('=');
    key = equals == std::string::npos ? std::string() : line.substr(0, equals);
    value = equals == std::string::npos ? line : line.substr(equals + 1);
    ReplaceBackslashN(value);
}

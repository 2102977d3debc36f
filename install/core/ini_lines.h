// The text side of reading a configuration file, apart from the platform's
// profile reader: its double-zero-terminated lists, and one line as key and value.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The strings of a double-zero-terminated list, reading no further than
// `length` characters; a last string cut short without terminator counts too.
std::vector<std::string> SplitZeroList(const char* buffer, size_t length);

// "KEY=value": the text before the first "=" is the key (empty without one, the
// whole line is then the value); every "\n" in the value becomes a line break.
void SplitIniLine(const std::string& line, std::string& key, std::string& value);

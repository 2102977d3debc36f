/*
 * Loads a configuration file into nested maps: LoadIniTable asks the profile reader for the
 * section names, then for the lines of each section, and AddLine stores them. Names are
 * upper-cased on the way in but looked up as given, so callers must ask in upper case. Values keep
 * their case.
 */
#include "install/core/ini_table.h"

#include <windows.h>

#include <mbstring.h>

#include <vector>

#include "install/core/ini_lines.h"

namespace {
// The file exists and holds at least one byte.
bool FileHasContent(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    return data.nFileSizeHigh != 0 || data.nFileSizeLow != 0;
}
} // namespace

std::string ToUpperMultiByte(const std::string& text) {
    std::vector<unsigned char> buffer(text.begin(), text.end());
    // _mbsupr works in place up to a terminating zero, which the copied text lacks.
    buffer.push_back('\0');
    _mbsupr(buffer.data());
    return std::string(reinterpret_cast<const char*>(buffer.data()));
}

bool IniTable::HasKey(const std::string& section, const std::string& key) const {
    auto found = m_sections.find(section);
    return found != m_sections.end() && found->second.count(key) != 0;
}

void IniTable::AddLine(const std::string& sectionName, const std::string& line) {
    std::string key, value;
    SplitIniLine(line, key, value);
    Section& section = m_sections[ToUpperMultiByte(sectionName)];
    // After "A=1" a later "a=2" is ignored, also when it comes from a second file loaded without
    // Clear.
    section.emplace(ToUpperMultiByte(key), value); // the first value of a key stays
}

bool IniTable::LoadIniTable(const std::string& path) {
    if (!FileHasContent(path))
        return false;
    std::vector<char> names(kBufferChars + 2, '\0');
    std::vector<char> lines(kBufferChars + 2, '\0');
    DWORD namesLength = GetPrivateProfileSectionNamesA(names.data(), kBufferChars, path.c_str());
    for (const std::string& name : SplitZeroList(names.data(), namesLength)) {
        // Wipes the previous section's lines, so that no remains of a longer section follow a
        // shorter one.
        std::fill(lines.begin(), lines.end(), '\0');
        DWORD length = GetPrivateProfileSectionA(name.c_str(), lines.data(), kBufferChars, path.c_str());
        for (const std::string& line : SplitZeroList(lines.data(), length))
            AddLine(name, line);
    }
    return true;
}

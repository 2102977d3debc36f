// IniTable: one configuration file in memory. Section and key
// names are upper-cased when read and ordered byte-wise; reading a section or
// key that does not exist adds it empty.
#pragma once
#include <map>
#include <string>

class IniTable {
public:
    // Byte-wise order: std::string compares through char_traits<char>, like memcmp.
    using Section = std::map<std::string, std::string>;

    // Buffers of the platform's profile reader, in characters.
    static constexpr unsigned kBufferChars = 0x7fff;

    void Clear() { m_sections.clear(); }
    // Adds the file's sections and keys to what is there; false (adding
    // nothing) when the file is missing or empty.
    bool LoadIniTable(const std::string& path);

    // A lookup of a missing section or key adds it empty.
    Section& GetSection(const std::string& name) { return m_sections[name]; }
    std::string& Value(const std::string& section, const std::string& key) {
        return m_sections[section][key];
    }
    // Whether the key exists, without adding anything.
    bool HasKey(const std::string& section, const std::string& key) const;
    int KeyCount(const std::string& section) { return static_cast<int>(GetSection(section).size()); }

    const std::map<std::string, Section>& Sections() const { return m_sections; }

    // One line of a section as the profile reader returns it, added to the table.
    void AddLine(const std::string& section, const std::string& line);

private:
    std::map<std::string, Section> m_sections;
};

// Upper case as the installer reads names: multi-byte aware, current locale.
std::string ToUpperMultiByte(const std::string& text);

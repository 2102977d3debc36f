// The kinds of installation a CD can offer, each with a page and a section
// of Language.ini of its own.
#pragma once

enum class InstallType {
    None = 0, // no installation page was opened yet
    Standard = 1,
    Custom = 2, // its entries are toggles the user switches
    Compact = 3, // the driver only: no application list
};

// The type's section of Language.ini: "STANDARD", "CUSTOM" or "COMPACT".
inline const char* SectionOf(InstallType type) {
    return type == InstallType::Custom ? "CUSTOM" : type == InstallType::Compact ? "COMPACT" : "STANDARD";
}

// Where the page of a type is kept among the three.
inline int PageIndexOf(InstallType type) { return type == InstallType::None ? 0 : static_cast<int>(type) - 1; }

// The programs' files that come in the user's language: each program's
// resource library and help file. The build (and the CD) keeps a program's
// translated files in a folder of its own per language beside the set-up,
// "quillet-de\", "tallyvane-fr\"; the English ones are the programs' own
// resources and the help files beside the set-up.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct LanguageFile {
    std::string from; // relative to the set-up's source folder; empty: the language has none
    std::string name; // the name in the program folder
};

// The language's files: two per program. A file the language lacks is taken
// in English (a help file) or not at all (a resource library: the program
// then uses its own English resources).
std::vector<LanguageFile> LanguageFiles(LANGID language, const std::string& source);

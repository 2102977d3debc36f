/*
 * Finds, for each program, where its resource library and its help file come from in a given
 * language. The answer holds paths relative to the source folder; nothing is copied here.
 */
#include "family/setup/language_files.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The folder suffix of the languages the build translates; any country's
// variant of German or French reads them.
const char* Suffix(LANGID language) {
    // Only the primary language counts: Austrian German, 0x0C07, has the primary part 0x07 and so
    // gets "de".
    switch (PRIMARYLANGID(language)) {
    case LANG_GERMAN: return "de";
    case LANG_FRENCH: return "fr";
    default: return nullptr;
    }
}

struct ProgramFiles {
    const char* program;
    const char* resources;
    const char* help;
};
const ProgramFiles kPrograms[] = {
    {"quillet", "QuilletRes.dll", "Quillet.chm"},
    {"tallyvane", "TallyvaneRes.dll", "Tallyvane.chm"},
};

} // namespace

std::vector<LanguageFile> LanguageFiles(LANGID language, const std::string& source) {
    std::vector<LanguageFile> files;
    const char* suffix = Suffix(language);
    for (const ProgramFiles& p : kPrograms) {
        const std::string folder = suffix ? std::string(p.program) + "-" + suffix + "\\" : std::string();
        for (const char* name : {p.resources, p.help}) {
            std::string from = suffix && Exists(source + folder + name) ? folder + name : std::string();
            // Only the help file falls back to English; a missing resource library keeps an empty
            // `from`, and the entry is still answered.
            if (from.empty() && name == p.help && Exists(source + name))
                from = name;
            files.push_back({from, name});
        }
    }
    return files;
}

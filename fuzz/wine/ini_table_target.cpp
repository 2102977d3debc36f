// The installer's configuration tables (Model.ini, AP.INI, Language.ini): a
// file from whatever CD is inserted, read into a table, then looked up the
// way model detection walks it.
#include "fuzz_targets.h"
#include "install/core/ini_table.h"

void FuzzIniTable(const FuzzInput& input) {
    IniTable table;
    if (!table.LoadIniTable(input.path))
        return;
    for (const auto& section : table.Sections()) {
        FuzzRequire(ToUpperMultiByte(section.first) == section.first, input, "a section name not upper-cased");
        for (const auto& entry : section.second) {
            FuzzRequire(ToUpperMultiByte(entry.first) == entry.first, input, "a key not upper-cased");
            FuzzRequire(entry.second.find("\\n") == std::string::npos, input, "a \\n left in a value");
        }
    }
    // Model detection: every [MODEL] entry names a [MODEL NAME] key; lookups add keys.
    const IniTable::Section models = table.GetSection("MODEL");
    for (const auto& entry : models)
        table.Value("MODEL NAME", entry.second);
    table.Value("SCANNER NOT FOUND", table.Value("MODEL", "DEFAULT"));
    table.KeyCount("MODEL NAME");
}

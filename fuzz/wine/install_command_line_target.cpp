// The installer's command line (after the program name, as the platform hands
// it over): a model name looked up in the sample CD's Model.ini, upper-cased
// when it names one.
#include "fuzz_targets.h"
#include "install/core/ini_table.h"

namespace {
const IniTable& SampleModels() {
    static IniTable table = [] {
        IniTable t;
        t.LoadIniTable(FUZZ_SAMPLE_MODEL_INI);
        return t;
    }();
    return table;
}
} // namespace

void FuzzInstallCommandLine(const FuzzInput& input) {
    IniTable table = SampleModels();
    FuzzRequire(table.KeyCount("MODEL NAME") > 0, input, "the sample Model.ini did not load");
    const std::string commandLine = input.Text();
    const bool named = !table.Value("MODEL NAME", commandLine).empty();
    if (named) {
        const std::string model = ToUpperMultiByte(commandLine);
        FuzzRequire(model.size() == commandLine.size(), input, "upper-casing changed the length");
        FuzzRequire(table.HasKey("MODEL NAME", commandLine), input, "a named model without its key");
    }
}

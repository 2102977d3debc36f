// The job engine's reading of a job file that a user edited or copied from
// another machine, as a run of button 1 reads it: the job kind from
// [Summary], that kind's settings, the scan settings, and the file names its
// values (paths, numbers, pattern choices) make.
#include <windows.h>

#include <memory>
#include <string>

#include "family/shared_settings.h"
#include "framework/handles.h"
#include "framework/profile.h"
#include "fuzz_targets.h"
#include "quillet/jobs/naming_patterns.h"
#include "quillet/jobs/scan_job.h"

namespace {

constexpr char kProductKey[] = "Software\\QuilletFuzz\\";

// The product key with the format table a set-up writes, and the paper sizes
// the scan settings look up: made once per process.
struct JobWorld {
    UniqueKey managerKey;
    SharedSettings settings{};
    PaperRecord papers[10] = {};
    TempPageNames tempNames;

    JobWorld() {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QuilletFuzz\\Quillet\\File Format", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
        UniqueKey formats(key);
        const char* table[9] = {"1,Bitmap", "2,JPEG", "3,TIFF", "5,PNG", "6,PDF", "11,Multi TIFF", "4,TIFF", "12,Multi",
                                "13,PDF"};
        for (int i = 0; i < 9; ++i)
            RegSetValueExA(key, std::to_string(i + 1).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(table[i]),
                           static_cast<DWORD>(strlen(table[i]) + 1));
        key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QuilletFuzz\\Quillet", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        managerKey.reset(key);
        settings.productKeyPath = kProductKey;
        settings.managerKey = managerKey.get();
        for (int i = 0; i < 10; ++i) {
            papers[i].number = i + 1;
            for (int k = 0; k < 4; ++k)
                papers[i].rect[k] = (i + 1) * 1000 + k;
            settings.PaperSizes().Add(&papers[i]);
        }
    }
};

} // namespace

void FuzzJobValues(const FuzzInput& input) {
    static JobWorld world;
    const CProfile jobFile(input.path.c_str());
    JobInputs inputs;
    inputs.section = "1";
    inputs.sourceIndex = jobFile.GetInt("1", "Source", 0);
    inputs.modeIndex = jobFile.GetInt("1", "Mode", 0);
    inputs.sourceName = "ADF";
    inputs.modeName = "Color";
    SYSTEMTIME now = {2024, 2, 4, 29, 23, 59, 58, 999};
    const CString kind = jobFile.GetString("Summary", "1");
    auto job = std::make_unique<ScanJob>(world.settings, jobFile, inputs, world.tempNames);
    if (!job->LoadJobSettings(kind))
        return;
    job->LoadScanSettings();
    const NamingRules& rules = job->Naming();
    FixedPatternName(now, rules, "AM", "PM");
    SerialName(rules.prefix, rules.serialNumber, rules.pad, ".jpg");
    OverwriteSafeName(rules.prefix, rules.serialNumber, rules.pad, now, ".tif");
    HasIllegalPrefixCharacter(rules.prefix);
    const FormatCodeInfo format = DescribeFormatCode(job->Format().formatCode);
    FuzzRequire(format.extension != nullptr, input, "a format code without an extension");
}

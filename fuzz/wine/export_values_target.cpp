// The export's reading of registry values into job file text, in particular
// the scrambled REG_BINARY passwords, which come out protected. The first
// byte of an input chooses the value type, the rest is the value's data.
#include <cstdint>

#include "family/job_file/value_text.h"
#include "family/scrambled_text.h"
#include "framework/protected_text.h"
#include "fuzz_targets.h"

void FuzzExportValues(const FuzzInput& input) {
    if (input.bytes.empty())
        return;
    const DWORD type = input.bytes[0] % 12;
    const std::vector<uint8_t> data(input.bytes.begin() + 1, input.bytes.end());
    std::string text;
    const job_file::ValueTextResult result =
        job_file::ValueText(type, data.data(), static_cast<DWORD>(data.size()), text);
    FuzzRequire(result != job_file::ValueTextResult::kUnprotected || text.empty(), input,
                "text for a password that was not protected");
    if (result != job_file::ValueTextResult::kText)
        return;
    FuzzRequire(text.find('\0') == std::string::npos, input, "a zero inside a value's text");
    if (type == REG_BINARY) {
        const std::string clear = scrambled_text::Unscramble(data.data(), data.size());
        CString opened;
        FuzzRequire(UnprotectText(text.c_str(), opened) && clear == opened.c_str(), input,
                    "the protected password does not open to the scrambled one");
        FuzzRequire(clear.empty() || text.compare(0, 10, "protected:") == 0, input, "a password in clear");
    }
}

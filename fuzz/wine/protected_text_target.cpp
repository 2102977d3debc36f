// Protected text from a job file (the FTP password): any value either opens
// to a secret that protects and opens again to itself, or is refused with an
// empty secret; a value without the mark is the secret itself.
#include <cstring>

#include "framework/protected_text.h"
#include "fuzz_targets.h"

void FuzzProtectedText(const FuzzInput& input) {
    const std::string stored = input.Text();
    CString clear;
    const bool opened = UnprotectText(stored.c_str(), clear);
    if (std::strncmp(stored.c_str(), "protected:", 10) != 0) {
        FuzzRequire(opened && stored == clear.c_str(), input, "a clear value not taken as it is");
        return;
    }
    if (!opened) {
        FuzzRequire(clear.IsEmpty(), input, "a refused value left a secret behind");
        return;
    }
    CString protectedAgain, again;
    FuzzRequire(ProtectText(clear, protectedAgain) && UnprotectText(protectedAgain, again) && again == clear, input,
                "the secret does not round-trip");
}

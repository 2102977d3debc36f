// Recovering a scrambled registry text (the passwords the export carries
// protected): any stored bytes give a text of at most the longest length, and
// scrambling that text again gives back the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "family/scrambled_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string clear = scrambled_text::Unscramble(data, size);
    if (clear.size() > scrambled_text::kMaxChars || clear.size() > size || clear.find('\0') != std::string::npos)
        std::abort();
    const std::vector<unsigned char> again = scrambled_text::Scramble(clear);
    if (again.size() != clear.size() || (!again.empty() && std::memcmp(again.data(), data, again.size()) != 0))
        std::abort();
    return 0;
}

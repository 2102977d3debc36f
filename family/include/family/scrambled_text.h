// Texts the plug-ins keep in the registry as REG_BINARY (passwords): each
// stored byte is the clear character combined with the previous clear
// character, the first one with a fixed seed. This only keeps the text from
// being read at a glance; the job file carries such a text protected instead.
#pragma once
#include <string>
#include <vector>

namespace scrambled_text {

constexpr unsigned char kSeed = 0xA7;
// The longest text recovered; longer stored values are cut.
constexpr size_t kMaxChars = 63;

inline std::vector<unsigned char> Scramble(const std::string& clear) {
    std::vector<unsigned char> stored;
    unsigned char previous = kSeed;
    for (unsigned char c : clear) {
        stored.push_back(static_cast<unsigned char>(c ^ previous));
        previous = c;
    }
    return stored;
}

// The clear text: ends at the first zero character or after kMaxChars.
inline std::string Unscramble(const unsigned char* stored, size_t size) {
    std::string clear;
    unsigned char previous = kSeed;
    for (size_t i = 0; i < size && clear.size() < kMaxChars; ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i] ^ previous);
        if (c == 0)
            break;
        clear.push_back(static_cast<char>(c));
        previous = c;
    }
    return clear;
}

} // namespace scrambled_text

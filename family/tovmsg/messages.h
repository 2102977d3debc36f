// The texts of the numbered messages, in the language the user reads.
#pragma once
#include <windows.h>

#include <cstddef>

namespace tovmsg {
struct Message {
    int number;
    const char* text;
};

// The text of a message number in the language, the English one when the
// language has none for it; null for an unknown number.
const char* MessageText(LANGID language, int number);
// The text in a translation's table, else the English one; null for an
// unknown number.
const char* MessageText(const Message* translated, size_t translatedCount, int number);
// The text of a number in a table, or null.
const char* FindMessage(const Message* messages, size_t count, int number);
// The same in the language of MessageLanguage().
const char* MessageText(int number);

// The language the product's set-up recorded for the program folder this
// library lies in ("Language" of the product's settings in HKLM), else the
// user's interface language. Read once per process.
LANGID MessageLanguage();
} // namespace tovmsg

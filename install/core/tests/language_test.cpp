/*
 * Checks how a language identifier turns into a four-digit key, and how a lookup that misses the
 * user's own key moves on to identifiers that share its low byte. The probe tests pass a lambda as
 * the lookup, and the last test reads a real Model.ini.
 */
#include "install/core/language.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "test_support/scratch.h"

TEST(LanguageKey, IsFourDigitDecimal) {
    EXPECT_EQ(FormLanguageKey(1033), "1033");
    EXPECT_EQ(FormLanguageKey(9), "0009");
    EXPECT_EQ(FormLanguageKey(0x0804), "2052");
}

TEST(LanguageProbe, TheUsersOwnEntryWins) {
    std::set<std::string> keys{"2052", "1028"};
    EXPECT_EQ(ProbeLanguageId(0x0804, [&](const std::string& k) { return keys.count(k) != 0; }), 0x0804);
}

TEST(LanguageProbe, AnotherSubLanguageIsFoundInIncreasingOrder) {
    std::vector<std::string> tried;
    auto has = [&](const std::string& key) {
        tried.push_back(key);
        return key == "1028" || key == "3076"; // 0x0404 and 0x0c04
    };
    // The low byte 04 stays while the high byte counts up: 0x0004 is 0004, 0x0104 is 0260, and so
    // on to 0x0404, which is 1028. The search stops there, so 3076 is not tried.
    EXPECT_EQ(ProbeLanguageId(0x0804, has), 0x0404);
    EXPECT_EQ(tried, (std::vector<std::string>{"2052", "0004", "0260", "0516", "0772", "1028"}));
}

TEST(LanguageProbe, WithoutAnyEntryTheUsersIdentifierStays) {
    int calls = 0;
    EXPECT_EQ(ProbeLanguageId(0x0804, [&](const std::string&) { return ++calls, false; }), 0x0804);
    EXPECT_EQ(calls, 1 + 255);
}

TEST(LanguageProbe, ReadsModelIniCaseInsensitively) {
    const test_support::ScratchFolder folder("language_test");
    LANGID user = GetUserDefaultLangID();
    // A user identifier of 0x0409 gives 0x0709, key 1801; one whose high byte is already 7 gives
    // itself.
    LANGID other = static_cast<LANGID>((0x07 << 8) | (user & 0xff));
    const std::string model = folder.Write(
        "Model.ini", "[scanner not found]\n" + FormLanguageKey(other) + "=Caption,Text\n");
    EXPECT_EQ(ChooseStartupLanguage(model), user == other ? user : other);
    folder.Write("Model.ini", "[Scanner Not Found]\n" + FormLanguageKey(user) + "=Caption,Text\n");
    EXPECT_EQ(ChooseStartupLanguage(model), user);
    EXPECT_EQ(ChooseStartupLanguage(folder.File("missing.ini")), user);
}

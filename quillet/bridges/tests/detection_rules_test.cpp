/*
 * Checks the comma-separated registry rules that locate a program or guard it with a number. The
 * first two tests cover only the parsing of the text, valid and malformed. The last one writes
 * values below a scratch key, parses rules that point at them, and checks the path or the
 * yes-or-no answer that comes back.
 */
#include <gtest/gtest.h>

#include "quillet/bridges/detection_rules.h"
#include "test_support/scratch.h"

namespace {
// The text is cut at its first three commas, so the sub-path may itself contain one, as in "a,b".
// Root 1 means HKEY_LOCAL_MACHINE, while 0 and 2 both give HKEY_CURRENT_USER. A value name of "0"
// becomes empty, which stands for the key's default value. The sub-path may be left out, but not
// the value name or the key.
TEST(DetectionRulesTest, ExeRuleTexts) {
    const struct {
        const char* text;
        bool parsed;
        HKEY root;
        const char* key;
        const char* value;
        const char* subPath;
    } cases[] = {
        {"1,SOFTWARE\\Vendor\\App,0,Bin", true, HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App", "", "Bin"},
        {"0,Software\\App,Path,", true, HKEY_CURRENT_USER, "Software\\App", "Path", ""},
        {"2,Software\\App,Path", true, HKEY_CURRENT_USER, "Software\\App", "Path", ""},
        {"1,Software\\App,Path,a,b", true, HKEY_LOCAL_MACHINE, "Software\\App", "Path", "a,b"},
        {"1,Software\\App", false, nullptr, "", "", ""},
        {"1,,Path,Bin", false, nullptr, "", "", ""},
        {"", false, nullptr, "", "", ""},
    };
    for (const auto& c : cases) {
        ExeRule rule;
        ASSERT_EQ(ParseExeRule(c.text, rule), c.parsed) << c.text;
        // After a failed parse the rule's fields aren't checked.
        if (!c.parsed)
            continue;
        EXPECT_EQ(rule.root, c.root) << c.text;
        EXPECT_STREQ(rule.keyPath.c_str(), c.key) << c.text;
        EXPECT_STREQ(rule.valueName.c_str(), c.value) << c.text;
        EXPECT_STREQ(rule.subPath.c_str(), c.subPath) << c.text;
    }
}

// The number must be all digits and fit a DWORD: 4294967295 is accepted and 4294967296 is not.
TEST(DetectionRulesTest, ExtraRuleTextsNeedEveryFieldAndADecimalNumber) {
    const struct {
        const char* text;
        bool parsed;
        DWORD number;
    } cases[] = {
        {"1,Software\\App,Installed,1", true, 1},  {"0,Software\\App,Build,4294967295", true, 0xFFFFFFFF},
        {"1,Software\\App,Installed,", false, 0},  {"1,Software\\App,Installed,x1", false, 0},
        {"1,Software\\App,Installed,-1", false, 0}, {"1,Software\\App,Installed,4294967296", false, 0},
        {"1,Software\\App,Installed", false, 0},  {"1,Software\\App,Installed,1x", false, 0},
    };
    for (const auto& c : cases) {
        ExtraRule rule;
        ASSERT_EQ(ParseExtraRule(c.text, rule), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_EQ(rule.number, c.number) << c.text;
        }
    }
}

// The sub-path "0" is dropped under kSkipEmptyOrZero, giving C:\Named, but appended under
// kSkipEmpty, giving C:\Named\0. A missing key, a missing value or a value that isn't a string
// resolves to an empty path.
TEST(DetectionRulesTest, RulesResolveAgainstTheRegistry) {
    test_support::ScratchKey key(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName());
    ASSERT_TRUE(key.SetString("App", nullptr, "C:\\Vendor"));
    ASSERT_TRUE(key.SetString("App", "Path", "C:\\Named"));
    ASSERT_TRUE(key.SetDword("App", "Number", 7));
    ASSERT_TRUE(key.SetString("App", "Text Number", "7"));
    const std::string app = key.Sub("App");
    const struct {
        std::string text;
        SubPathRule subPath;
        const char* path;
    } cases[] = {
        {"0," + app + ",0,Bin", SubPathRule::kSkipEmptyOrZero, "C:\\Vendor\\Bin"},
        {"0," + app + ",Path,0", SubPathRule::kSkipEmptyOrZero, "C:\\Named"},
        {"0," + app + ",Path,0", SubPathRule::kSkipEmpty, "C:\\Named\\0"},
        {"0," + app + ",Path,", SubPathRule::kSkipEmpty, "C:\\Named"},
        {"0," + app + ",Number,", SubPathRule::kSkipEmptyOrZero, ""},
        {"0," + app + ",Missing,", SubPathRule::kSkipEmptyOrZero, ""},
        {"0," + app + "\\Nowhere,0,", SubPathRule::kSkipEmptyOrZero, ""},
        {"1," + app + ",Path,", SubPathRule::kSkipEmptyOrZero, ""}, // the same path below HKLM does not exist
    };
    for (const auto& c : cases) {
        ExeRule rule;
        ASSERT_TRUE(ParseExeRule(c.text.c_str(), rule)) << c.text;
        EXPECT_STREQ(ResolveExeRule(rule, c.subPath).c_str(), c.path) << c.text;
    }
    // Only a DWORD equal to the rule's number passes. The string "7" doesn't match 7, and a
    // missing value doesn't count as 0.
    const struct {
        std::string text;
        bool passes;
    } extras[] = {
        {"0," + app + ",Number,7", true},      {"0," + app + ",Number,8", false},
        {"0," + app + ",Text Number,7", false}, {"0," + app + ",Missing,0", false},
        {"0," + app + "\\Nowhere,Number,7", false},
    };
    for (const auto& c : extras) {
        ExtraRule rule;
        ASSERT_TRUE(ParseExtraRule(c.text.c_str(), rule)) << c.text;
        EXPECT_EQ(ExtraRulePasses(rule), c.passes) << c.text;
    }
}
} // namespace

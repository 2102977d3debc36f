/*
 * Checks reading and writing of ini files through CProfile, using a real file in a scratch folder.
 * The fixture writes the same content before each test, so a test that changes the file does not
 * affect the others. Number reading runs as a table of cases, one test for each.
 */
#include "framework/profile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "test_support/scratch.h"

namespace {
class CProfileTest : public testing::Test {
protected:
    // Must stay declared before m_path, whose initializer writes the file through it; members are
    // initialized in the order of declaration.
    test_support::ScratchFolder m_folder{"profile_test"};
    std::string m_path = m_folder.Write("profile_test.ini",
                                        "[Summary]\r\n1=filing\r\nCount=12\r\nWord=abc\r\nEmpty=\r\nSigned=-3\r\n"
                                        "[2\\Folder]\r\n1=C:\\Scans\\\r\n");
};
} // namespace

TEST_F(CProfileTest, SectionsAndKeysIgnoreCase) {
    CProfile profile(m_path.c_str());
    EXPECT_EQ(profile.GetString("summary", "1"), "filing");
    EXPECT_EQ(profile.GetString("SUMMARY", "count"), "12");
    // A backslash in a section name is an ordinary character, and the one that ends the value is
    // kept.
    EXPECT_EQ(profile.GetString("2\\folder", "1"), "C:\\Scans\\");
}

// One row of the table: the key looked up in [Summary], the default passed in, and the number that
// must come back.
struct IntCase {
    const char* key;
    int fallback;
    int expected;
};

class CProfileInt : public CProfileTest, public testing::WithParamInterface<IntCase> {};

TEST_P(CProfileInt, ReadsNumbers) {
    CProfile profile(m_path.c_str());
    EXPECT_EQ(profile.GetInt("Summary", GetParam().key, GetParam().fallback), GetParam().expected);
}

// The defaults differ from the expected numbers except for the missing key, so a default returned
// by mistake shows up. Key "1" holds "filing" and must give 0, not the -1 passed in.
INSTANTIATE_TEST_SUITE_P(Cases, CProfileInt,
                         testing::Values(IntCase{"Count", 5, 12}, IntCase{"Signed", 5, -3},
                                         IntCase{"Word", 5, 0},    // no number reads as 0
                                         IntCase{"Empty", 5, 0},   // present but empty
                                         IntCase{"Missing", 5, 5}, // missing gives the default
                                         IntCase{"1", -1, 0}));

TEST_F(CProfileTest, MissingSectionOrFileGivesTheDefault) {
    CProfile profile(m_path.c_str());
    EXPECT_EQ(profile.GetString("Nope", "1", "dflt"), "dflt");
    CProfile missing("C:\\no\\such\\file.ini");
    EXPECT_EQ(missing.GetString("Summary", "1", "dflt"), "dflt");
    EXPECT_EQ(missing.GetInt("Summary", "Count", 9), 9);
}

TEST_F(CProfileTest, WritesAreReadBack) {
    CProfile profile(m_path.c_str());
    // The section does not exist yet, so this write has to create it; it is read back in lower
    // case below.
    ASSERT_TRUE(profile.WriteInt("New Section", "Value", 42));
    ASSERT_TRUE(profile.WriteString("Summary", "1", "pdf"));
    EXPECT_EQ(profile.GetInt("new section", "value", 0), 42);
    EXPECT_EQ(profile.GetString("Summary", "1"), "pdf");
}

TEST_F(CProfileTest, LongValuesComeBackWhole) {
    CProfile profile(m_path.c_str());
    // Far longer than the other values, so that reading through a short fixed buffer would cut it
    // and fail the length check.
    std::string longText(3000, 'v');
    ASSERT_TRUE(profile.WriteString("Summary", "Long", longText.c_str()));
    EXPECT_EQ(profile.GetString("Summary", "Long").GetLength(), 3000);
}

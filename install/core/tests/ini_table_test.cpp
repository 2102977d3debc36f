/*
 * Pins down how IniTable stores ini text and answers look-ups. The tests either write a file into
 * a scratch folder and load it or feed lines in through AddLine, then compare what the table
 * returns. Look-ups can themselves add entries, so the order of the checks within a test matters.
 */
#include "install/core/ini_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_support/scratch.h"

namespace {
// googletest builds a new fixture object for each test, so no table file is shared between tests.
class IniTableTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        return m_folder.Write(name, content);
    }
    test_support::ScratchFolder m_folder{"ini_table_test"};
};
} // namespace

TEST_F(IniTableTest, NamesAreUpperCasedAndValuesKeepTheirCase) {
    IniTable table;
    ASSERT_TRUE(table.LoadIniTable(Write("a.ini", "[System]\nTitle=Oskarin Setup\nexit=Exit,Leave?\n")));
    EXPECT_EQ(table.Value("SYSTEM", "TITLE"), "Oskarin Setup");
    EXPECT_EQ(table.Value("SYSTEM", "EXIT"), "Exit,Leave?");
    // The look-up does not fold case: names are stored in upper case, and callers must ask in
    // upper case.
    EXPECT_FALSE(table.HasKey("System", "Title"));
}

TEST_F(IniTableTest, TheFirstValueOfAKeyStays) {
    IniTable table;
    ASSERT_TRUE(table.LoadIniTable(Write("a.ini", "[Model]\nA=FIRST\na=SECOND\nA=THIRD\n")));
    EXPECT_EQ(table.Value("MODEL", "A"), "FIRST");
    EXPECT_EQ(table.KeyCount("MODEL"), 1);
}

TEST_F(IniTableTest, BackslashNBecomesALineFeed) {
    IniTable table;
    // The file holds a typed backslash and n, not a line feed. At the end stand two backslashes
    // and an n: the first backslash stays, and the second one with the n becomes the line feed.
    ASSERT_TRUE(table.LoadIniTable(Write("a.ini", "[Install]\nStaticText=Two\\nLines\\\\n\n")));
    EXPECT_EQ(table.Value("INSTALL", "STATICTEXT"), "Two\nLines\\\n");
}

TEST_F(IniTableTest, KeysAreOrderedByteWise) {
    IniTable table;
    // "10" sorts before "9" because bytes are compared, not numbers, and "_" (0x5F) comes after
    // "Z" (0x5A).
    ASSERT_TRUE(table.LoadIniTable(Write("a.ini", "[Model]\nb=2\nA=1\n_=4\n10=5\n9=6\nZ=3\n")));
    std::vector<std::string> keys;
    for (const auto& entry : table.GetSection("MODEL"))
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "9", "A", "B", "Z", "_"}));
}

TEST_F(IniTableTest, ALineWithoutEqualsHasAnEmptyKey) {
    IniTable table;
    table.AddLine("S", "just text");
    EXPECT_EQ(table.Value("S", ""), "just text");
}

TEST_F(IniTableTest, LookupsAddEmptyEntries) {
    IniTable table;
    EXPECT_EQ(table.Value("NONE", "KEY"), "");
    // True only because the Value call above has added the pair.
    EXPECT_TRUE(table.HasKey("NONE", "KEY"));
    EXPECT_EQ(table.KeyCount("OTHER"), 0);
    // NONE was added by Value and OTHER by KeyCount, which adds the section but no key.
    EXPECT_EQ(table.Sections().size(), 2u);
}

TEST_F(IniTableTest, MissingOrEmptyFilesAddNothing) {
    IniTable table;
    table.AddLine("KEEP", "A=1");
    EXPECT_FALSE(table.LoadIniTable(m_folder.File("missing.ini")));
    EXPECT_FALSE(table.LoadIniTable(Write("empty.ini", "")));
    EXPECT_FALSE(table.LoadIniTable(m_folder.Path())); // a folder
    EXPECT_EQ(table.Sections().size(), 1u);
}

TEST_F(IniTableTest, LoadingAddsToWhatIsThere) {
    IniTable table;
    ASSERT_TRUE(table.LoadIniTable(Write("a.ini", "[S]\nA=1\n")));
    ASSERT_TRUE(table.LoadIniTable(Write("b.ini", "[S]\nA=2\nB=3\n")));
    // The first value wins across files too, so the order of loading decides.
    EXPECT_EQ(table.Value("S", "A"), "1");
    EXPECT_EQ(table.Value("S", "B"), "3");
}

TEST_F(IniTableTest, SectionsLongerThanTheBufferAreCutWithoutHarm) {
    std::string content = "[Big]\n";
    // The 3000 lines make about 86,000 bytes, more than is read of one section. Some keys must be
    // lost, but the section after it must still load.
    for (int i = 0; i < 3000; ++i)
        content += "Key" + std::to_string(i) + "=" + std::string(20, 'x') + "\n";
    content += "[After]\nA=1\n";
    IniTable table;
    ASSERT_TRUE(table.LoadIniTable(Write("big.ini", content)));
    EXPECT_GT(table.KeyCount("BIG"), 100);
    EXPECT_LT(table.KeyCount("BIG"), 3000);
    EXPECT_EQ(table.Value("AFTER", "A"), "1");
}

TEST_F(IniTableTest, BinaryAndTruncatedFilesLoadWhatTheyHold) {
    std::string binary;
    // 37 is odd, so each run of 256 steps yields every byte value once, including zero, line ends
    // and brackets.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37 + 11) & 0xff);
    IniTable table;
    // Either result is accepted here; the table only has to stay usable for the next load.
    table.LoadIniTable(Write("binary.ini", binary));
    // The file ends inside a section header, and the complete section before it must survive.
    ASSERT_TRUE(table.LoadIniTable(Write("cut.ini", "[Model]\nA=QS-1000\n[Model Na")));
    EXPECT_EQ(table.Value("MODEL", "A"), "QS-1000");
}

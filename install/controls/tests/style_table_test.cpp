// The style table from [COLOR] and the style prefix of configured texts.
#include <gtest/gtest.h>

#include <cstring>

#include "install/controls/style_table.h"
#include "install/core/ini_table.h"

namespace {
// The base font of all styles here. Its normal weight and cleared italic and underline fields let
// the effect of each flag be seen.
LOGFONTA Font() {
    LOGFONTA font = {};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    // The name's 20 characters and the terminator fit into the 32 of lfFaceName.
    strcpy(font.lfFaceName, "Microsoft Sans Serif");
    return font;
}

// Feeds the pairs in as lines of an ini file, so the order in which IniTable yields the keys is
// part of what the tests check.
StyleTable Build(const std::vector<std::pair<std::string, std::string>>& colours) {
    IniTable model;
    for (const auto& [key, value] : colours)
        model.AddLine("COLOR", key + "=" + value);
    StyleTable table;
    BuildStyleTable(table, model, Font());
    return table;
}
} // namespace

TEST(StyleTable, EntriesBecomeStylesInKeyOrderWithFlagsAndColours) {
    // Byte-wise key order: "10" before "2"; the keys only fix the order.
    StyleTable table = Build({{"2", "0,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"10", "1,255,0,0,2,0,255,0,4,0,0,255,7,10,20,30"}});
    ASSERT_EQ(table.size(), 3u);
    // Style 1 comes from key "10". Its four groups carry the flags 1, 2, 4 and 7, so each flag is
    // seen alone and then all three together.
    const StyleBlock& first = table.at(1);
    EXPECT_EQ(first.entries[0].font.lfWeight, 900);
    EXPECT_EQ(first.entries[0].colour, RGB(255, 0, 0));
    EXPECT_TRUE(first.entries[1].font.lfItalic);
    EXPECT_EQ(first.entries[1].font.lfWeight, FW_NORMAL);
    EXPECT_EQ(first.entries[1].colour, RGB(0, 255, 0));
    EXPECT_TRUE(first.entries[2].font.lfUnderline);
    EXPECT_FALSE(first.entries[2].font.lfItalic);
    EXPECT_EQ(first.entries[2].colour, RGB(0, 0, 255));
    EXPECT_EQ(first.entries[3].font.lfWeight, 900);
    EXPECT_TRUE(first.entries[3].font.lfItalic);
    EXPECT_TRUE(first.entries[3].font.lfUnderline);
    EXPECT_EQ(first.entries[3].colour, RGB(10, 20, 30));
    EXPECT_STREQ(first.entries[3].font.lfFaceName, "Microsoft Sans Serif");
    // Key "2" becomes style 2 because it is second in order, not because of its name.
    EXPECT_EQ(table.at(2).entries[0].colour, RGB(1, 2, 3));
    const StyleBlock& standard = table.at(0);
    for (const StyleEntry& entry : standard.entries) {
        EXPECT_EQ(entry.colour, RGB(0, 0, 0));
        // Compares just the bytes before lfWeight, which are height, width, escapement and
        // orientation. No flag touches these, whereas the weight of style 1 is 900.
        EXPECT_EQ(memcmp(&entry.font, &first.entries[0].font, offsetof(LOGFONTA, lfWeight)), 0);
        EXPECT_EQ(entry.font.lfWeight, FW_NORMAL);
    }
}

// An entry with missing or unreadable numbers still takes its style number, even when the value is
// empty; the gaps read as 0.
TEST(StyleTable, ShortOrBrokenEntriesReadMissingNumbersAsZero) {
    // The colours of the first and the last group are checked, so a bad field that shifted the
    // later ones would show in colour3.
    struct Case {
        const char* value;
        COLORREF colour0;
        COLORREF colour3;
        LONG weight0;
    } cases[] = {
        {"1,10,20,30", RGB(10, 20, 30), 0, 900},          // fewer than sixteen
        {"", 0, 0, FW_NORMAL},                           // nothing at all
        {"x,y,20,z,0,0,0,0,0,0,0,0,0,9,9,9", RGB(0, 20, 0), RGB(9, 9, 9), FW_NORMAL}, // not numbers
        {"0,300,-1,7,0,0,0,0,0,0,0,0,0,1,2,3,99,99", RGB(300 & 0xff, 0xff, 7), RGB(1, 2, 3), FW_NORMAL}, // too many
    };
    for (const Case& c : cases) {
        StyleTable table = Build({{"1", c.value}});
        ASSERT_EQ(table.count(1), 1u) << c.value;
        EXPECT_EQ(table.at(1).entries[0].colour, c.colour0) << c.value;
        EXPECT_EQ(table.at(1).entries[3].colour, c.colour3) << c.value;
        EXPECT_EQ(table.at(1).entries[0].font.lfWeight, c.weight0) << c.value;
    }
}

// The second build has one entry fewer. If the table were not cleared first, style 2 of the first
// build would remain and the size would be 3.
TEST(StyleTable, RebuildingStartsAfresh) {
    IniTable model;
    model.AddLine("COLOR", "1=0,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0");
    model.AddLine("COLOR", "2=0,2,2,2,0,0,0,0,0,0,0,0,0,0,0,0");
    StyleTable table;
    BuildStyleTable(table, model, Font());
    ASSERT_EQ(table.size(), 3u);
    IniTable fewer;
    fewer.AddLine("COLOR", "1=0,5,5,5,0,0,0,0,0,0,0,0,0,0,0,0");
    BuildStyleTable(table, fewer, Font());
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(1).entries[0].colour, RGB(5, 5, 5));
}

// The red of entry 0 equals the style's number, except for style 10, which has 12. One byte
// therefore tells which block was taken, and black means style 0.
TEST(ApplyStyledText, PrefixesPickStylesAndCutTheCaption) {
    StyleTable table = Build({{"1", "0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"2", "0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"3", "0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"4", "0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"5", "0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"6", "0,6,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"7", "0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"8", "0,8,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"9", "0,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                              {"9a", "0,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}});
    ASSERT_EQ(table.size(), 11u); // "9a" sorts after "9": style 10
    const int kept = -1;          // the block the control had
    struct Case {
        const char* text;
        const char* shown;
        int style; // red of entry 0 tells the style; kept: unchanged
    } cases[] = {
        {"Install", "Install", 0},                 // no prefix: style 0, shown whole
        {"$2,Back", "Back", 2},
        {"$2", "$2", 2},                           // no comma: style taken, shown whole
        {"$99,Ninety-nine", "Ninety-nine", kept},  // unknown style: block kept, caption cut
        {"$10,Ten", "Ten", 12},
        {"$1a,One", "One", 1},                      // digits as a C conversion reads them
        {"$x,None", "None", 0},                     // no digits: 0
        {"Price $3, then", " then", 3},             // the first dollar anywhere, the first comma of the whole text
        {"a,b$4", "b$4", 4},                        // a comma before the dollar sign counts
        {"$123,x", "x", kept},                      // two digits at most: "12", which the table lacks
        {"$", "$", 0},                              // nothing after the dollar sign
        {"$3,Line one\nLine two", "Line one\nLine two", 3},
    };
    for (const Case& c : cases) {
        StyleBlock block = DefaultStyleBlock(Font());
        // No style in the table has a red of 200, so finding it afterwards proves that the block
        // was not replaced.
        block.entries[0].colour = RGB(200, 0, 0);
        std::string shown = ApplyStyledText(block, c.text, table);
        EXPECT_EQ(shown, c.shown) << c.text;
        const int red = GetRValue(block.entries[0].colour);
        // The marker -1 is no colour; it stands for the 200 set above.
        EXPECT_EQ(red, c.style == kept ? 200 : c.style) << c.text;
    }
}

// An empty text and a plain one both lack a prefix, yet they differ: the empty one leaves the
// block alone, while the plain one puts style 0 in its place.
TEST(ApplyStyledText, AnEmptyTextChangesNothing) {
    // Without any [COLOR] entries the table still holds style 0, which the plain text below needs.
    StyleTable table = Build({});
    StyleBlock block = DefaultStyleBlock(Font());
    // Marks an entry with a colour that style 0 lacks, so a replaced block can be recognised.
    block.entries[2].colour = RGB(1, 2, 3);
    EXPECT_EQ(ApplyStyledText(block, "", table), "");
    EXPECT_EQ(block.entries[2].colour, RGB(1, 2, 3));
    EXPECT_EQ(ApplyStyledText(block, "Plain", table), "Plain");
    EXPECT_EQ(block.entries[2].colour, RGB(0, 0, 0)) << "a text without prefix is style 0";
}

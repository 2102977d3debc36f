#include "quillet/jobs/naming_patterns.h"

#include <gtest/gtest.h>

#include <string>

#include "quillet/jobs/program_launch.h"
#include "test_support/scratch.h"

namespace {
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    SYSTEMTIME t = {};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    t.wMilliseconds = static_cast<WORD>(ms);
    return t;
}

struct FixedCase {
    int separator;
    int hourStyle;
    int timeFormat;
    int hour;
    const char* expected;
};

TEST(FixedPattern, FollowsSeparatorHourStyleAndYearFormat) {
    const FixedCase cases[] = {
        {2, 0, 0, 14, "2015.06.05.PM02.05.09"},
        {0, 0, 0, 14, "20150605PM020509"},
        {1, 1, 0, 14, "2015-06-05-14-05-09"},
        {1, 0, 0, 12, "2015-06-05-PM00-05-09"},
        {1, 0, 0, 9, "2015-06-05-AM09-05-09"},
        {1, 1, 1, 14, "2015-06-05-14-05-09"}, // the short year format still writes the full year
        {3, 1, 0, 0, "2015-06-05-00-05-09"},  // unknown separators keep "-"
    };
    for (const FixedCase& c : cases) {
        NamingRules rules;
        rules.separator = c.separator;
        rules.hourStyle = c.hourStyle;
        rules.timeFormat = c.timeFormat;
        EXPECT_STREQ(FixedPatternName(At(2015, 6, 5, c.hour, 5, 9), rules, "AM", "PM"), c.expected)
            << "separator " << c.separator << " hour style " << c.hourStyle << " hour " << c.hour;
    }
}

TEST(FixedPattern, SuffixCountsNamesWithinTheReferenceSecond) {
    const SYSTEMTIME reference = At(2015, 6, 5, 14, 5, 9);
    int counter = 0;
    EXPECT_STREQ(SameSecondSuffix(At(2015, 6, 5, 14, 5, 9, 300), reference, counter), "-01");
    EXPECT_STREQ(SameSecondSuffix(At(2015, 6, 5, 14, 5, 9, 700), reference, counter), "-02");
    EXPECT_STREQ(SameSecondSuffix(At(2015, 6, 5, 14, 5, 10), reference, counter), "-01");
    EXPECT_EQ(counter, 1);
}

TEST(TimeStampName, MillisecondsTakeTwoOrThreeDigits) {
    EXPECT_STREQ(TimeStampName(At(2015, 6, 5, 9, 4, 3, 7), "bmp"), "2015060509040307.bmp");
    EXPECT_STREQ(TimeStampName(At(2015, 6, 5, 9, 4, 3, 123), "bmp"), "20150605090403123.bmp");
}

TEST(SerialNames, PadAndLimit) {
    EXPECT_STREQ(SerialName("Scan", 7, 3, "jpg"), "Scan007.jpg");
    EXPECT_STREQ(SerialName("Scan", 99, 2, "jpg"), "Scan99.jpg");
    EXPECT_STREQ(SerialName("Scan", 0, 0, "jpg"), "Scan0.jpg");
    EXPECT_EQ(SerialLimit(2), 100);
    EXPECT_EQ(SerialLimit(0), 1);
    EXPECT_EQ(SerialLimit(-3), 1);
    // Wide pads do not overflow: every 32-bit number is below the limit.
    EXPECT_GT(SerialLimit(40), static_cast<int64_t>(INT32_MAX));
    EXPECT_STREQ(OverwriteSafeName("Scan", 8, 3, At(2015, 6, 5, 14, 5, 9), "jpg"), "Scan008-20150605140509.jpg");
}

TEST(Prefix, IllegalCharacters) {
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a,b", "a;b"})
        EXPECT_TRUE(HasIllegalPrefixCharacter(bad)) << bad;
    EXPECT_FALSE(HasIllegalPrefixCharacter("Scan - 2015_06 (A)"));
}

TEST(Prefix, ThoseThatMakeAPathLeaveTheFolder) {
    for (const char* bad : {"..\\..\\x", "../x", "C:x", "sub\\x", "\\\\server\\share\\x"})
        EXPECT_TRUE(PrefixLeavesFolder(bad)) << bad;
    // Characters the confirmation refuses but a file name carries stay usable.
    for (const char* good : {"Scan", "..x", "Scan, A; B", "Image"})
        EXPECT_FALSE(PrefixLeavesFolder(good)) << good;
}

TEST(LocaleName, NoPathCharacterSurvives) {
    struct Case {
        const char* text;
        const char* dateSeparator;
        const char* timeSeparator;
        const char* expected;
    } cases[] = {
        {"6/5/2015 2:05:09 PM", "/", ":", "6-5-2015 2-05-09 PM"},
        {"05.06.2015 14.05.09", ".", ".", "05.06.2015 14.05.09"},
        // A whole separator of several characters becomes one "-".
        {"2015 / 06 / 05", " / ", ":", "2015-06-05"},
        // Formats that write these as literals beside other separators.
        {"05.06.2015 14:05:09", ".", ".", "05.06.2015 14-05-09"},
        {"2015\\06\\05 C:14", "-", ".", "2015-06-05 C-14"},
        {"..\\..\\2015", "", "", "..-..-2015"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PlainLocaleName(c.text, c.dateSeparator, c.timeSeparator), c.expected) << c.text;
}

TEST(FormatCodes, ExtensionFormatAndQuality) {
    struct Case {
        int code;
        const char* extension;
        int format;
        FormatQuality quality;
    } cases[] = {
        {1, "bmp", kFormatBmp, FormatQuality::kUnchanged}, {2, "jpg", kFormatJpeg, FormatQuality::kJpeg},
        {3, "tif", kFormatTiff, FormatQuality::kTiff},     {4, "tif", kFormatTiff, FormatQuality::kTiff},
        {5, "png", kFormatPng, FormatQuality::kUnchanged}, {6, "pdf", -1, FormatQuality::kUnchanged},
        {9, "pdf", -1, FormatQuality::kUnchanged},         {10, "", -1, FormatQuality::kUnchanged},
        {11, "tif", kFormatTiff, FormatQuality::kTiff},    {12, "tif", kFormatTiff, FormatQuality::kTiff},
        {13, "pdf", -1, FormatQuality::kUnchanged},        {0, "", -1, FormatQuality::kUnchanged},
    };
    for (const Case& c : cases) {
        const FormatCodeInfo info = DescribeFormatCode(c.code);
        EXPECT_STREQ(info.extension, c.extension) << c.code;
        EXPECT_EQ(info.imageFormat, c.format) << c.code;
        EXPECT_EQ(info.quality, c.quality) << c.code;
    }
}

class EnsureFolderTest : public ::testing::Test {
protected:
    test_support::ScratchFolder m_scratch{"ensure-folder-test"};
    // Not there yet: it is one of the folders to make.
    std::string m_root = m_scratch.File("root");
};

TEST_F(EnsureFolderTest, CreatesEveryMissingFolderBelowAnExistingFirstPart) {
    EXPECT_EQ(EnsureFolder((m_root + "\\\\a\\b\\").c_str()), 1);
    EXPECT_NE(GetFileAttributesA((m_root + "\\a\\b").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(EnsureFolderTest, RefusesAMissingFirstPart) {
    EXPECT_EQ(EnsureFolder("Q:\\nowhere\\deeper"), 0);
    EXPECT_EQ(EnsureFolder("no-such-first-folder-here\\x"), 0);
    // A network path without a whole share names no folder.
    for (const char* path : {"\\\\", "\\\\server", "\\\\server\\", "\\\\\\share", "\\\\server\\\\x"})
        EXPECT_EQ(EnsureFolder(path), 0) << path;
}

TEST(LaunchParameters, Templates) {
    struct Case {
        const char* commandLine;
        const char* expected;
    } cases[] = {
        {"/open %1 /quiet", "/open C:\\Scan\\a.tif /quiet"},
        {"", "\"C:\\Scan\\a.tif\""},
        {"    ", "\"C:\\Scan\\a.tif\""},
        {"  %1 %1", "C:\\Scan\\a.tif %1"},
        {"/print", "/print"},
    };
    for (const Case& c : cases) {
        char parameters[MAX_PATH] = "";
        ASSERT_TRUE(BuildLaunchParameters(c.commandLine, "C:\\Scan\\a.tif", parameters)) << c.commandLine;
        EXPECT_STREQ(parameters, c.expected) << c.commandLine;
    }
}

TEST(LaunchParameters, RefusesAResultThatWouldNotFit) {
    const std::string longTemplate = "/x " + std::string(250, 'o') + " %1";
    char parameters[MAX_PATH] = "unchanged";
    EXPECT_FALSE(BuildLaunchParameters(longTemplate.c_str(), "C:\\Scan\\a.tif", parameters));
}
} // namespace

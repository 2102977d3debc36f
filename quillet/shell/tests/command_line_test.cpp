#include "quillet/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>

struct LineCase {
    const char* line;
    bool quit;
    int button;
    bool showMain;
    bool exportFlag;
    bool skipButtons;
    const char* iniPath;
};

class ParseCommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ParseCommandLineTest, ReadsEveryOption) {
    const LineCase& c = GetParam();
    CommandLine options = ParseCommandLine(c.line);
    EXPECT_EQ(options.quit, c.quit);
    EXPECT_EQ(options.pendingButton, c.button);
    EXPECT_EQ(options.showMain, c.showMain);
    EXPECT_EQ(options.exportFlag, c.exportFlag);
    EXPECT_EQ(options.skipButtons, c.skipButtons);
    EXPECT_EQ(options.iniPath, c.iniPath);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLineTest,
    testing::Values(
        LineCase{"", false, -1, false, false, false, ""},
        LineCase{"/q", true, -1, false, false, false, ""},
        LineCase{"/Q", true, -1, false, false, false, ""},
        LineCase{"/q /M", false, -1, true, false, false, ""}, // "/q" with more text is no quit request
        LineCase{" /q", false, -1, false, false, false, ""},
        LineCase{"/B 2", false, 2, false, false, false, ""},
        LineCase{"/b 2", false, 2, false, false, false, ""},
        LineCase{"/B3", false, 3, false, false, false, ""},
        LineCase{"/B    12 /M", false, 12, true, false, false, ""},
        LineCase{"/B", false, -1, false, false, false, ""},             // no token: stays -1
        LineCase{"/B   ", false, -1, false, false, false, ""},
        LineCase{"/B abc", false, 0, false, false, false, ""},          // no number: 0
        LineCase{"/B 7x", false, 7, false, false, false, ""},
        LineCase{"/B -4", false, -4, false, false, false, ""},
        LineCase{"/B 99999999999999", false, 2147483647, false, false, false, ""}, // clamped, no overflow
        LineCase{"/export /skipbtn", false, -1, false, true, true, ""},
        LineCase{"/B 1 \"c:\\Jobs\\My Scans.ini\"", false, 1, false, false, false, "C:\\JOBS\\MY SCANS.INI"},
        LineCase{"\"a.ini\" \"b.ini\" /B 2", false, 2, false, false, false, "A.INI"},
        LineCase{"/B 2 \"unbalanced.ini", false, 2, false, false, false, ""},
        LineCase{"\"\"", false, -1, false, false, false, ""}));

TEST(ParseCommandLine, LongLinesAndLongPathsAreTakenWhole) {
    std::string path(5000, 'p');
    std::string line = "/B 4 \"" + path + "\" " + std::string(20000, ' ') + "/M";
    CommandLine options = ParseCommandLine(line.c_str());
    EXPECT_EQ(options.pendingButton, 4);
    EXPECT_TRUE(options.showMain);
    EXPECT_EQ(options.iniPath.GetLength(), 5000);
}

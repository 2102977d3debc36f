#include "install/core/space_text.h"

#include <gtest/gtest.h>

namespace {
struct FreeCase {
    const char* text;
    double megabytes;
    const char* shown;
};
struct NeededCase {
    const char* text;
    int megabytes;
    const char* shown;
};

class FreeSpace : public testing::TestWithParam<FreeCase> {};
class NeededSpace : public testing::TestWithParam<NeededCase> {};
} // namespace

TEST_P(FreeSpace, Shows) {
    EXPECT_EQ(FormatFreeSpace(GetParam().text, 'C', GetParam().megabytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FreeSpace,
    testing::Values(
        // 5000 whole megabytes: 50000 / 1024 = 48 tenths.
        FreeCase{"Free on %1:", 5000.7, "Free on C:     4.8GB"},
        // The whole megabytes below 1024, with one decimal.
        FreeCase{"Free on %1:", 1023.9, "Free on C:  1023.0MB"}, FreeCase{"Free on %1:", 1024.0, "Free on C:     1.0GB"},
        FreeCase{"Free on %1:", 0.0, "Free on C:     0.0MB"},
        // Tenths cut, not rounded: 2047 MB is 19 tenths.
        FreeCase{"Free on %1:", 2047.99, "Free on C:     1.9GB"},
        // Terabytes stay exact beyond 32 bits of megabytes times ten.
        FreeCase{"%1", 500000000.0, "C488281.2GB"},
        // Whatever letter follows the first "%" stands for the drive; other
        // "%" stay as written and are never read as a format.
        FreeCase{"Drive %x %s %n %d:", 10.0, "Drive C %s %n %d:    10.0MB"},
        // A "%" at the very end.
        FreeCase{"Drive %", 10.0, "Drive C    10.0MB"},
        // No "%" (the page reports it and appends "%1").
        FreeCase{"Free", 10.0, "FreeC    10.0MB"}));

TEST_P(NeededSpace, Shows) {
    EXPECT_EQ(FormatNeededSpace(GetParam().text, 'D', GetParam().megabytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, NeededSpace,
                         testing::Values(NeededCase{"Needed %1:", 700, "Needed D:     700 MB"},
                                         NeededCase{"Needed %1:", 0, "Needed D:       0 MB"},
                                         NeededCase{"Needed %1:", 1023, "Needed D:    1023 MB"},
                                         NeededCase{"Needed %1:", 1024, "Needed D:     1.0 GB"},
                                         NeededCase{"Needed %1:", 1587, "Needed D:     1.5 GB"},
                                         NeededCase{"100%% %1", 5, "100D %1       5 MB"}));

TEST(SpacePlaceholder, IsAnyPercentSign) {
    EXPECT_TRUE(HasSpacePlaceholder("on %1:"));
    EXPECT_TRUE(HasSpacePlaceholder("%"));
    EXPECT_FALSE(HasSpacePlaceholder("Space needed:"));
    EXPECT_FALSE(HasSpacePlaceholder(""));
}

TEST(FreeMegabytes, OfAMissingDriveIsNothing) {
    EXPECT_EQ(FreeMegabytes("?:"), 0.0);
    EXPECT_GT(FreeMegabytes("C:"), 0.0);
}

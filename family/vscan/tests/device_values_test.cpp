#include <gtest/gtest.h>

#include "family/vscan/device_values.h"

namespace {

struct ValueCase {
    const char* name;
    const char* value;
    bool ok;
    const char* storedName;   // as written to the registry
    bool isText;
    unsigned long number;
    bool remove;
};

class DeviceValuesTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DeviceValuesTest, AcceptsTheContractsValuesAndRefusesTheRest) {
    const ValueCase& c = GetParam();
    DeviceValueChange change;
    std::string error;
    ASSERT_EQ(ParseDeviceValue(c.name, c.value, change, error), c.ok) << c.name << " " << c.value << ": " << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(change.name, c.storedName);
    EXPECT_EQ(change.isText, c.isText);
    if (c.isText)
        EXPECT_EQ(change.text, c.value);
    else
        EXPECT_EQ(change.number, c.number);
    EXPECT_EQ(change.remove, c.remove);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DeviceValuesTest,
    ::testing::Values(ValueCase{"Pages", "5", true, "Pages", false, 5, false},
                      ValueCase{"pages", "0x10", true, "Pages", false, 16, false},
                      ValueCase{"Pages", "1001", false},
                      ValueCase{"Pages", "-1", false},
                      ValueCase{"Pages", "5x", false},
                      ValueCase{"Pages", "", false},
                      ValueCase{"Connected", "2", false},
                      ValueCase{"Scan Result", "0", true, "Scan Result", false, 0, false},
                      ValueCase{"Bits", "8", true, "Bits", false, 8, false},
                      ValueCase{"Bits", "16", false},
                      ValueCase{"Bits", "0", true, "Bits", false, 0, true},
                      ValueCase{"Width", "15", false},
                      ValueCase{"Width", "10201", false},
                      ValueCase{"Height", "4294967295", false},
                      ValueCase{"Height", "4294967296", false},
                      ValueCase{"Width", "0", true, "Width", false, 0, true},
                      ValueCase{"Sources", "0x1f", true, "Sources", false, 31, false},
                      ValueCase{"Sources", "32", false},
                      ValueCase{"Page Folder", "C:\\pages", true, "Page Folder", true, 0, false},
                      ValueCase{"Page Folder", "", true, "Page Folder", true, 0, false},
                      ValueCase{"Unsaveable Pages", "2, 5,7", true, "Unsaveable Pages", true, 0, false},
                      ValueCase{"Unsaveable Pages", "2,,5", false},
                      ValueCase{"Unsaveable Pages", "0", false},
                      ValueCase{"Unsaveable Pages", "two", false},
                      ValueCase{"Counters\\3\\Pad", "4294967295", true, "Pad", false, 4294967295ul, false},
                      ValueCase{"counters\\4\\scan proposal", "10", true, "Scan Proposal", false, 10, false},
                      ValueCase{"Counters\\5\\Pad", "1", false},
                      ValueCase{"Counters\\3\\Dust", "1", false},
                      ValueCase{"Counters\\3", "1", false},
                      ValueCase{"Colour", "1", false}));

TEST(DeviceValues, CounterValuesGoBelowTheirSourcesKey) {
    DeviceValueChange change;
    std::string error;
    ASSERT_TRUE(ParseDeviceValue("Counters\\4\\Total", "7", change, error));
    EXPECT_EQ(change.keyPath, "Software\\Oskarin Corp\\Virtual Scanner\\Counters\\4");
    ASSERT_TRUE(ParseDeviceValue("Pages", "7", change, error));
    EXPECT_EQ(change.keyPath, "Software\\Oskarin Corp\\Virtual Scanner");
}

} // namespace

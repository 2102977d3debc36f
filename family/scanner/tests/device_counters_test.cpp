#include <gtest/gtest.h>

#include "family/scanner/device/device_counters.h"
#include "family/scanner/tests/device_key_guard.h"
#include "family/scan_advanced.h"

namespace {

using DeviceCountersTest = DeviceKeyTest;

TEST_F(DeviceCountersTest, SourcesHaveTheirDefaultCounters) {
    SourceCounters adf = ReadSourceCounters(kSourceAdf);
    EXPECT_EQ(adf.flags, kCounterTotal | kCounterPad | kCounterRoller);
    EXPECT_NE(adf.padProposal, 0u);
    EXPECT_NE(adf.rollerProposal, 0u);
    EXPECT_EQ(adf.total, 0u);
    EXPECT_NE(ReadSourceCounters(kSourceSheetfed).flags, 0u);
    EXPECT_NE(ReadSourceCounters(kSourceSheetfed).scanProposal, 0u);
    EXPECT_EQ(ReadSourceCounters(kSourceReflection).flags, 0u);
}

TEST_F(DeviceCountersTest, APageMovesTheTotalAndTheMaintenanceCountersOfItsSource) {
    CountDeliveredPage(kSourceAdf);
    CountDeliveredPage(kSourceAdf);
    CountDeliveredPage(kSourceSheetfed);
    SourceCounters adf = ReadSourceCounters(kSourceAdf);
    EXPECT_EQ(adf.total, 2u);
    EXPECT_EQ(adf.pad, 2u);
    EXPECT_EQ(adf.roller, 2u);
    EXPECT_EQ(adf.scan, 0u);
    SourceCounters sheetfed = ReadSourceCounters(kSourceSheetfed);
    EXPECT_EQ(sheetfed.total, 1u);
    EXPECT_EQ(sheetfed.scan, 1u);
    EXPECT_EQ(sheetfed.pad, 0u);
}

TEST_F(DeviceCountersTest, CountsWrapAsUnsigned32BitNumbers) {
    SetDeviceValue(device_key::kTotal, 0xFFFFFFFF, "Counters\\3");
    SetDeviceValue(device_key::kPad, 0xFFFFFFFE, "Counters\\3");
    CountDeliveredPage(kSourceAdf);
    CountDeliveredPage(kSourceAdf);
    SourceCounters adf = ReadSourceCounters(kSourceAdf);
    EXPECT_EQ(adf.total, 1u);
    EXPECT_EQ(adf.pad, 0u);
    EXPECT_EQ(adf.roller, 2u);
}

TEST_F(DeviceCountersTest, ReportsACounterOnlyOnThePageThatReachesItsProposal) {
    SetDeviceValue(device_key::kPadProposal, 3, "Counters\\3");
    SetDeviceValue(device_key::kRollerProposal, 4, "Counters\\3");
    SetDeviceValue(device_key::kPad, 1, "Counters\\3");
    SetDeviceValue(device_key::kRoller, 1, "Counters\\3");
    EXPECT_EQ(CountDeliveredPage(kSourceAdf), 0u);                          // pad 2, roller 2
    EXPECT_EQ(CountDeliveredPage(kSourceAdf), kProposePad);                 // pad 3
    EXPECT_EQ(CountDeliveredPage(kSourceAdf), kProposeRoller);              // roller 4
    EXPECT_EQ(CountDeliveredPage(kSourceAdf), 0u);                          // already past both
}

TEST_F(DeviceCountersTest, ReportsNothingForCountersTheSourceDoesNotOffer) {
    SetDeviceValue(device_key::kFlags, kCounterTotal | kCounterRoller, "Counters\\3");
    SetDeviceValue(device_key::kPadProposal, 1, "Counters\\3");
    SetDeviceValue(device_key::kRollerProposal, 1, "Counters\\3");
    EXPECT_EQ(CountDeliveredPage(kSourceAdf), kProposeRoller);
    SetDeviceValue(device_key::kScanProposal, 1, "Counters\\0"); // reflection keeps no counters by default
    EXPECT_EQ(CountDeliveredPage(kSourceReflection), 0u);
    SetDeviceValue(device_key::kFlags, kCounterTotal, "Counters\\0");
    SetDeviceValue(device_key::kScan, 0, "Counters\\0");
    EXPECT_EQ(CountDeliveredPage(kSourceReflection), kProposeScan);
}

TEST_F(DeviceCountersTest, ResetsOneMaintenanceCounterByIndex) {
    for (int i = 0; i < 3; ++i)
        CountDeliveredPage(kSourceAdf);
    ASSERT_TRUE(ResetMaintenanceCounter(kSourceAdf, 1));
    uint32_t pad = 99, roller = 99;
    ASSERT_TRUE(ReadMaintenanceCounter(kSourceAdf, 0, pad));
    ASSERT_TRUE(ReadMaintenanceCounter(kSourceAdf, 1, roller));
    EXPECT_EQ(pad, 3u);
    EXPECT_EQ(roller, 0u);
    EXPECT_EQ(ReadSourceCounters(kSourceAdf).total, 3u) << "the total is never reset";
}

TEST_F(DeviceCountersTest, RefusesCountersASourceDoesNotHave) {
    uint32_t value = 0;
    EXPECT_FALSE(ReadMaintenanceCounter(kSourceSheetfed, 1, value));
    EXPECT_FALSE(ReadMaintenanceCounter(kSourceAdf, 2, value));
    EXPECT_FALSE(ReadMaintenanceCounter(7, 0, value));
    EXPECT_FALSE(ResetMaintenanceCounter(kSourceSheetfed, 1));
    EXPECT_EQ(CountDeliveredPage(-1), 0u);
    EXPECT_EQ(GetDeviceValue(device_key::kTotal, "Counters\\4", 77), 77u);
}

} // namespace

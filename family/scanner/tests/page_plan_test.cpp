#include <gtest/gtest.h>

#include "family/scanner/device/page_plan.h"

namespace {

struct PlanCase {
    const char* what;
    DeviceSettings device;
    int source, mode, resolution;
    int32_t rect[4];
    bool ok;
    PagePlan expected;
};

DeviceSettings Device(int width, int height, int bits, uint32_t sources = 0x19) {
    DeviceSettings d;
    d.width = width;
    d.height = height;
    d.bits = bits;
    d.sources = sources;
    return d;
}

class PagePlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PagePlanTest, DecidesSourceSizeDepthAndResolution) {
    const PlanCase& c = GetParam();
    ScanSettingsRecord record = {};
    record.paperSource = c.source;
    record.colorMode = c.mode;
    record.resolution = c.resolution;
    for (int i = 0; i < 4; ++i)
        record.paperRect[i] = c.rect[i];
    PagePlan plan;
    const char* reason = nullptr;
    ASSERT_EQ(PlanScan(c.device, record, plan, &reason), c.ok) << c.what;
    if (!c.ok) {
        EXPECT_NE(reason, nullptr) << c.what;
        return;
    }
    EXPECT_EQ(plan.source, c.expected.source) << c.what;
    EXPECT_EQ(plan.width, c.expected.width) << c.what;
    EXPECT_EQ(plan.height, c.expected.height) << c.what;
    EXPECT_EQ(plan.bits, c.expected.bits) << c.what;
    EXPECT_EQ(plan.resolution, c.expected.resolution) << c.what;
}

PagePlan Plan(int source, int width, int height, int bits, int resolution) {
    PagePlan p;
    p.source = source;
    p.width = width;
    p.height = height;
    p.bits = bits;
    p.resolution = resolution;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PagePlanTest,
    ::testing::Values(
        PlanCase{"A4 at 200 dpi is the device's default page", Device(0, 0, 0), 3, 2, 200, {0, 0, 8268, 11693}, true,
                 Plan(3, 1654, 2339, 24, 200)},
        PlanCase{"black and white at 300 dpi", Device(0, 0, 0), 3, 0, 300, {0, 0, 8268, 11693}, true,
                 Plan(3, 2480, 3508, 1, 300)},
        PlanCase{"gray, no paper rectangle: A4", Device(0, 0, 0), 4, 1, 100, {0, 0, 0, 0}, true,
                 Plan(4, 827, 1169, 8, 100)},
        PlanCase{"Letter from a rectangle with an offset", Device(0, 0, 0), 0, 2, 100, {500, 500, 9000, 11500}, true,
                 Plan(0, 850, 1100, 24, 100)},
        PlanCase{"Width, Height and Bits of the device win", Device(640, 480, 8), 3, 2, 150, {0, 0, 8268, 11693},
                 true, Plan(3, 640, 480, 8, 150)},
        PlanCase{"no resolution: 200 dpi", Device(100, 100, 0), 3, 0, 0, {0, 0, 0, 0}, true, Plan(3, 100, 100, 1, 200)},
        PlanCase{"absurd resolution is kept within the device's range", Device(100, 100, 24), 3, 2, 100000,
                 {0, 0, 0, 0}, true, Plan(3, 100, 100, 24, 1200)},
        PlanCase{"auto source takes the document feeder", Device(100, 100, 1), 5, 0, 200, {0, 0, 0, 0}, true,
                 Plan(3, 100, 100, 1, 200)},
        PlanCase{"auto source without feeder takes the first present", Device(100, 100, 1, 0x14), 5, 0, 200,
                 {0, 0, 0, 0}, true, Plan(2, 100, 100, 1, 200)},
        PlanCase{"a source that is not present", Device(0, 0, 0, 0x19), 1, 2, 200, {0, 0, 0, 0}, false, {}},
        PlanCase{"a source number beyond the five", Device(0, 0, 0, 0xFFFFFFFF), 9, 2, 200, {0, 0, 0, 0}, false, {}},
        PlanCase{"a depth the device cannot make", Device(100, 100, 16), 3, 2, 200, {0, 0, 0, 0}, false, {}},
        PlanCase{"A3 at 1200 dpi is too large", Device(0, 0, 0), 3, 2, 1200, {0, 0, 11693, 16535}, false, {}},
        PlanCase{"a huge rectangle is clamped, then refused", Device(0, 0, 0), 3, 0, 1200,
                 {0, 0, 2000000000, 2000000000}, false, {}}));

} // namespace

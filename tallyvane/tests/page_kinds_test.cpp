#include "tallyvane/page_kinds.h"

#include <gtest/gtest.h>

#include "tallyvane/resource.h"

namespace {
// A device as the library describes it: descriptors by source number and presence flags.
struct FakeDevice {
    SourceDescriptor descriptors[kSourceCount] = {};
    SourceDescriptor* pointers[kSourceCount] = {};
    DeviceInfo info = {};

    FakeDevice(std::initializer_list<int> counted, std::initializer_list<int> uncounted = {}) {
        info.sources = pointers;
        for (int source : counted)
            Add(source, kCapabilityCounters | 0x1);
        for (int source : uncounted)
            Add(source, 0x1);
    }
    void Add(int source, uint32_t capabilities) {
        descriptors[source] = {static_cast<uint32_t>(source), capabilities};
        pointers[source] = &descriptors[source];
        info.present[source] = 1;
    }
};
} // namespace

struct TabCase {
    const char* name;
    FakeDevice device;
    std::vector<PageKind> tabs;
};

TEST(BuildTabList, FollowsTheFixedTabOrderForCountedSources) {
    std::vector<TabCase> cases = {
        {"flatbed and feeder", FakeDevice({kSourceAdf, kSourceReflection}), {kPageReflection, kPageAdf}},
        {"all five", FakeDevice({0, 1, 2, 3, 4}), {kPageReflection, kPagePositive, kPageNegative, kPageSheetfed, kPageAdf}},
        {"sheet feeder only", FakeDevice({kSourceSheetfed}), {kPageSheetfed}},
        {"films without counters", FakeDevice({kSourceReflection}, {kSourcePositive, kSourceNegative}), {kPageReflection}},
        {"nothing counted", FakeDevice({}, {kSourceReflection}), {}},
    };
    for (const TabCase& c : cases)
        EXPECT_EQ(BuildTabList(c.device.info), c.tabs) << c.name;
}

TEST(BuildTabList, AbsentSourcesAndMissingDescriptorsGetNoTab) {
    FakeDevice device({kSourceReflection, kSourceAdf});
    device.info.present[kSourceReflection] = 0;   // described but not present
    device.pointers[kSourceAdf] = nullptr;        // present but not described
    EXPECT_TRUE(BuildTabList(device.info).empty());
}

TEST(PageInfo, TabTextsAndTemplates) {
    EXPECT_EQ(PageInfo(kPageReflection).templateId, IDD_PAGE_REFLECTION);
    EXPECT_EQ(PageInfo(kPagePositive).source, kSourcePositive);
    EXPECT_EQ(PageInfo(kPagePositive).templateId, 131);
    EXPECT_EQ(PageInfo(kPageNegative).templateId, 132);
    EXPECT_EQ(PageInfo(kPageSheetfed).tabText, IDS_SHEETFED);
    EXPECT_EQ(PageInfo(kPageSheetfed).source, kSourceSheetfed);
    EXPECT_EQ(PageInfo(kPageAdf).source, kSourceAdf);
    EXPECT_EQ(PageInfo(kPageAdf).templateId, 130);
}

TEST(PlacePage, CentresWithoutResizingAndRoundsTowardZero) {
    RECT client{0, 0, 600, 372};
    POINT at = PlacePage(client, 21, SIZE{594, 318});
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 21 + (351 - 318) / 2);
    // Odd differences round toward zero, also when the page is larger.
    EXPECT_EQ(PlacePage(client, 20, SIZE{597, 349}).x, 1);
    EXPECT_EQ(PlacePage(client, 20, SIZE{597, 349}).y, 21);
    EXPECT_EQ(PlacePage(client, 20, SIZE{603, 355}).x, -1);
    EXPECT_EQ(PlacePage(client, 20, SIZE{603, 355}).y, 19);
}

struct StatusCase {
    uint32_t count;
    uint32_t proposal;
    bool alarm;
};

TEST(ChooseStatus, AlarmFromTheProposalOnAsUnsignedNumbers) {
    const StatusCase cases[] = {
        {4999, 5000, false},
        {5000, 5000, true},
        {5001, 5000, true},
        {0, 0, true},                   // a proposal of 0 always alarms
        {123456, 0, true},
        {0x7FFFFFFFu, 0x80000000u, false}, // would be an alarm if compared signed
        {0xFFFFFFFEu, 0xFFFFFFFFu, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, true},
    };
    for (const StatusCase& c : cases) {
        CounterStatus status = ChooseStatus(c.count, c.proposal, IDS_PAD_ALARM);
        EXPECT_EQ(status.text, c.alarm ? UINT(IDS_PAD_ALARM) : UINT(IDS_NORMAL)) << c.count << "/" << c.proposal;
        EXPECT_EQ(status.color, c.alarm ? RGB(255, 0, 0) : RGB(0, 0, 0)) << c.count << "/" << c.proposal;
    }
}

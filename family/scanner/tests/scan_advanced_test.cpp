// ScanAdvanced.dll loaded in this process, as the monitor loads it.
#include <atomic>

#include "family/scanner/device/event_windows.h"
#include "family/scan_advanced.h"
#include "family/scanner/tests/scan_library_fixture.h"

namespace {

class ScanAdvancedTest : public ScanLibraryTest {
protected:
    void SetUp() override {
        ScanLibraryTest::SetUp();
        m_advanced.reset(LoadLibraryA("ScanAdvanced.dll"));
        ASSERT_TRUE(m_advanced);
        auto entry = EntryPoint<SaaGetFunctionTableFn>(m_advanced.get(), "SAA_GetFunctionTable");
        ASSERT_NE(entry, nullptr);
        m_saa = entry();
        ASSERT_NE(m_saa, nullptr);
    }
    void TearDown() override {
        Close();
        m_advanced.reset();
        ScanLibraryTest::TearDown();
    }
    template <typename Fn> Fn Saa(int slot) { return reinterpret_cast<Fn>(m_saa[slot]); }
    int Open(const uint16_t* version = kScanAdvancedVersion) { return Saa<SaaOpenFn>(scan_advanced_slot::kOpen)(version); }
    void Close() { Saa<SaaCloseFn>(scan_advanced_slot::kClose)(); }
    DeviceInfo* Info() {
        DeviceInfo* info = nullptr;
        Saa<SaaDeviceInfoFn>(scan_advanced_slot::kDeviceInfo)(&info);
        return info;
    }
    CounterRecord Record(uint32_t source) {
        CounterRecord record = {0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD};
        Saa<SaaCounterRecordFn>(scan_advanced_slot::kCounterRecord)(source, &record);
        return record;
    }
    uint32_t Operate(uint32_t source, uint32_t operation, uint32_t index) {
        CounterRequest request = {operation, index, 0xDEADBEEF};
        Saa<SaaCounterOperationFn>(scan_advanced_slot::kCounterOperation)(source, &request);
        return request.value;
    }

    UniqueModule m_advanced;
    void** m_saa = nullptr;
};

TEST_F(ScanAdvancedTest, OpensOnlyForItsVersionWhileConnected) {
    EXPECT_EQ(Open(), 0);
    Close();
    const uint16_t newer[4] = {2, 0, 0, 0};
    EXPECT_NE(Open(newer), 0);
    EXPECT_NE(Open(nullptr), 0);
    SetDeviceValue(device_key::kConnected, 0);
    EXPECT_NE(Open(), 0);
}

TEST_F(ScanAdvancedTest, DescribesThePresentSourcesAndWhichKeepCounters) {
    struct Case {
        DWORD sources;
        DWORD reflectionFlags; // "Counters\0\Flags"
        uint32_t present[kSourceCount];
        uint32_t counted[kSourceCount];
    } cases[] = {
        {0x19, 0, {1, 0, 0, 1, 1}, {0, 0, 0, 1, 1}},
        {0x19, 1, {1, 0, 0, 1, 1}, {1, 0, 0, 1, 1}},
        {0x10, 0, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
        {0x07, 0, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetDeviceValue(device_key::kSources, c.sources);
        SetDeviceValue(device_key::kFlags, c.reflectionFlags, "Counters\\0");
        ASSERT_EQ(Open(), 0);
        DeviceInfo* info = Info();
        ASSERT_NE(info, nullptr);
        for (int s = 0; s < kSourceCount; ++s) {
            EXPECT_EQ(info->present[s] != 0, c.present[s] != 0) << "sources " << c.sources << ", source " << s;
            SourceDescriptor* descriptor = info->sources[s];
            ASSERT_EQ(descriptor != nullptr, c.present[s] != 0) << "source " << s;
            if (descriptor) {
                EXPECT_EQ((descriptor->capabilities & kCapabilityCounters) != 0, c.counted[s] != 0)
                    << "sources " << c.sources << ", source " << s;
            }
        }
        Close();
    }
}

TEST_F(ScanAdvancedTest, CounterRecordsGiveFlagsAndProposals) {
    SetDeviceValue(device_key::kPadProposal, 1234, "Counters\\3");
    ASSERT_EQ(Open(), 0);
    CounterRecord adf = Record(kSourceAdf);
    EXPECT_EQ(adf.flags, kCounterTotal | kCounterPad | kCounterRoller);
    EXPECT_EQ(adf.padProposal, 1234u);
    EXPECT_NE(adf.rollerProposal, 0u);
    CounterRecord sheetfed = Record(kSourceSheetfed);
    EXPECT_NE(sheetfed.flags, 0u);
    EXPECT_NE(sheetfed.scanProposal, 0u);
    EXPECT_EQ(Record(kSourceReflection).flags, 0u);
    EXPECT_EQ(Record(kSourcePositive).flags, 0u) << "not present";
}

TEST_F(ScanAdvancedTest, CounterOperationReadsAndResets) {
    SetDeviceValue(device_key::kTotal, 4000000000u, "Counters\\3");
    SetDeviceValue(device_key::kPad, 17, "Counters\\3");
    SetDeviceValue(device_key::kRoller, 23, "Counters\\3");
    SetDeviceValue(device_key::kScan, 5, "Counters\\4");
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadTotal, 0), 4000000000u);
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadMaintenance, 0), 17u);
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadMaintenance, 1), 23u);
    EXPECT_EQ(Operate(kSourceSheetfed, kCounterReadMaintenance, 0), 5u);

    Operate(kSourceAdf, kCounterReset, 1);
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadMaintenance, 1), 0u);
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadMaintenance, 0), 17u) << "only the roller was reset";
    EXPECT_EQ(Operate(kSourceAdf, kCounterReadTotal, 0), 4000000000u);
    Operate(kSourceSheetfed, kCounterReset, 0);
    EXPECT_EQ(Operate(kSourceSheetfed, kCounterReadMaintenance, 0), 0u);
    EXPECT_EQ(Operate(kSourceSheetfed, kCounterReadMaintenance, 1), 0u) << "no second counter";
}

std::atomic<int> g_proposals{0};
std::atomic<int> g_markers{0};
std::atomic<uint32_t> g_lastValue{0};
std::atomic<DWORD> g_callbackThread{0};
// A value no counter raises: posted behind a scan's proposals, it comes through
// after every one of them, so its arrival proves that none is still on its way.
constexpr uint32_t kMarker = 0xFFFF0000u;

uint32_t OnCounterEvent(uint32_t id, uint32_t value, uint32_t) {
    if (id == EVENTID_CounterPropose && value == kMarker) {
        ++g_markers;
    } else if (id == EVENTID_CounterPropose) {
        g_lastValue = value;
        g_callbackThread = GetCurrentThreadId();
        ++g_proposals;
    }
    return 1;
}

bool WaitFor(const std::atomic<int>& counter, int count) {
    for (int i = 0; i < 250 && counter < count; ++i)
        Sleep(20);
    return counter >= count;
}

// Every proposal the scan posted has been called back once this returns true.
bool ProposalsDrained() {
    const int markers = g_markers;
    return PostToEventWindows(device_events::kCounterWindowClass, device_events::kCounterPropose, kMarker, 0) >= 1 &&
           WaitFor(g_markers, markers + 1);
}

TEST_F(ScanAdvancedTest, RaisesCounterProposeWhenAScanReachesAProposal) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 3);
    SetDeviceValue(device_key::kPadProposal, 2, "Counters\\3");
    ASSERT_EQ(Open(), 0);
    auto registerEvents = Saa<SaaRegisterEventsFn>(scan_advanced_slot::kRegisterEvents);
    ASSERT_NE(registerEvents(&OnCounterEvent, 0, 1), 0);
    g_proposals = 0;

    ScanSettingsRecord record = {};
    record.paperSource = kSourceAdf;
    ASSERT_EQ(ScanPages(record), 1);
    ASSERT_TRUE(ProposalsDrained());
    EXPECT_EQ(g_proposals, 1) << "pages past the proposal raise nothing more";
    EXPECT_EQ(ProposeSource(g_lastValue), static_cast<uint32_t>(kSourceAdf));
    EXPECT_EQ(ProposeCounters(g_lastValue), kProposePad);
    EXPECT_NE(g_callbackThread, GetCurrentThreadId());

    ASSERT_NE(registerEvents(&OnCounterEvent, 0, 0), 0);
    SetDeviceValue(device_key::kPad, 0, "Counters\\3");
    ASSERT_EQ(ScanPages(record), 1);
    // Unregistering took the listener's window with it: the proposal the scan
    // raised had nothing to reach, and nothing is left that could call back.
    EXPECT_EQ(PostToEventWindows(device_events::kCounterWindowClass, device_events::kCounterPropose, kMarker, 0), 0);
    EXPECT_EQ(g_proposals, 1) << "no callback after unregistering";
    EXPECT_EQ(GetDeviceValue(device_key::kPad, "Counters\\3", 0), 3u) << "the scan ran and moved the pad counter";
}

std::atomic<bool> g_slowCallbackEntered{false};
std::atomic<bool> g_slowCallbackReturned{false};

uint32_t OnCounterEventSlowly(uint32_t, uint32_t, uint32_t) {
    g_slowCallbackEntered = true;
    Sleep(6000); // longer than a grace period a listener might give its thread
    g_slowCallbackReturned = true;
    return 1;
}

// The listener's thread reads the library's state until it ends: unregistering
// and closing must not return while a callback still runs on it, or the
// library could be unloaded under that thread.
TEST_F(ScanAdvancedTest, UnregisteringWaitsForACallbackStillRunning) {
    g_slowCallbackEntered = false;
    g_slowCallbackReturned = false;
    ASSERT_EQ(Open(), 0);
    auto registerEvents = Saa<SaaRegisterEventsFn>(scan_advanced_slot::kRegisterEvents);
    ASSERT_NE(registerEvents(&OnCounterEventSlowly, 0, 1), 0);
    ASSERT_GE(PostToEventWindows(device_events::kCounterWindowClass, device_events::kCounterPropose,
                                 MakeProposeValue(kSourceAdf, kProposePad), 0),
              1);
    for (int i = 0; i < 250 && !g_slowCallbackEntered; ++i)
        Sleep(20);
    ASSERT_TRUE(g_slowCallbackEntered);

    ASSERT_NE(registerEvents(&OnCounterEventSlowly, 0, 0), 0);
    EXPECT_TRUE(g_slowCallbackReturned) << "unregistering returned while the callback still ran";
}

} // namespace

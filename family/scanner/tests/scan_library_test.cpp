#include <cstdio>
#include <string>

#include "family/scanner/device/device_counters.h"
#include "family/scanner/device/event_windows.h"
#include "family/scanner/tests/scan_library_fixture.h"
#include "test_support/scratch.h"

namespace {

ScanSettingsRecord AdfGray100() {
    ScanSettingsRecord record = {};
    record.paperSource = kSourceAdf;
    record.colorMode = kColorModeGray;
    record.resolution = 100;
    record.paperRect[2] = 8268;
    record.paperRect[3] = 11693;
    return record;
}

TEST_F(ScanLibraryTest, FillsTheListedSlots) {
    for (int slot : {scan_slot::kInitialise, scan_slot::kConnection, scan_slot::kScan, scan_slot::kEndOfScan,
                     scan_slot::kStartupCheck, scan_slot::kSettingsApplied})
        EXPECT_NE(m_table[slot], nullptr) << "slot " << slot;
}

TEST_F(ScanLibraryTest, InitialiseFillsThePaperSizeListOnceWithA4AsNumber8) {
    ASSERT_EQ(Slot<ScanCheckFn>(scan_slot::kStartupCheck)(), 0) << "not initialised yet";
    ASSERT_NE(Initialise(), 0);
    CPtrArray& papers = m_settings.PaperSizes();
    ASSERT_GE(papers.GetSize(), kPaperNumberA4);
    const BYTE* a4 = static_cast<const BYTE*>(papers.GetAt(kPaperNumberA4 - 1));
    int32_t rect[4];
    memcpy(rect, a4 + 20, sizeof(rect)); // the rectangle sits at bytes 20 to 35
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], 8268);
    EXPECT_EQ(rect[3], 11693);
    const int count = papers.GetSize();
    ASSERT_NE(Initialise(), 0);
    EXPECT_EQ(papers.GetSize(), count) << "a second initialisation must not add the papers again";
    EXPECT_EQ(Slot<ScanCheckFn>(scan_slot::kStartupCheck)(), 0) << "no Image Library table yet";
    m_settings.imageTable = fake_images::Table();
    EXPECT_NE(Slot<ScanCheckFn>(scan_slot::kStartupCheck)(), 0);
    EXPECT_NE(Slot<ScanCheckFn>(scan_slot::kSettingsApplied)(), 0);
}

TEST_F(ScanLibraryTest, InitialiseWithoutSettingsFails) {
    EXPECT_EQ(Slot<ScanInitialiseFn>(scan_slot::kInitialise)("x", "C:\\", &OnEvent, nullptr, nullptr), 0);
}

TEST_F(ScanLibraryTest, TheConnectionQueryFollowsConnectedAtEveryCall) {
    ASSERT_NE(Initialise(), 0);
    auto connection = Slot<ScanConnectionFn>(scan_slot::kConnection);
    EXPECT_NE(connection(), nullptr) << "connected by default";
    SetDeviceValue(device_key::kConnected, 0);
    EXPECT_EQ(connection(), nullptr);
    SetDeviceValue(device_key::kConnected, 1);
    EXPECT_NE(connection(), nullptr);
}

TEST_F(ScanLibraryTest, UnconnectedQueriesAnswerNotConnectedFirstAfterEveryInitialisation) {
    SetDeviceValue(device_key::kUnconnectedQueries, 2);
    ASSERT_NE(Initialise(), 0);
    auto connection = Slot<ScanConnectionFn>(scan_slot::kConnection);
    EXPECT_EQ(connection(), nullptr);
    EXPECT_EQ(connection(), nullptr);
    EXPECT_NE(connection(), nullptr) << "the third query sees the connected device";
    ASSERT_NE(Initialise(), 0);
    EXPECT_EQ(connection(), nullptr) << "counted afresh after initialisation";
    SetDeviceValue(device_key::kUnconnectedQueries, 0);
    EXPECT_NE(connection(), nullptr);
}

TEST_F(ScanLibraryTest, DeliversTheDevicesPagesAtTheJobsSettingsAndCountsThem) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 4);
    ScanSettingsRecord record = AdfGray100();
    ASSERT_EQ(ScanPages(record), 1);
    ASSERT_EQ(m_pages.size(), 4u);
    for (const DeliveredPage& page : m_pages) {
        EXPECT_EQ(page.width, 827);
        EXPECT_EQ(page.height, 1169);
        EXPECT_EQ(page.bits, 8);
        EXPECT_EQ(page.resolution, 100);
        EXPECT_TRUE(page.transient);
        EXPECT_FALSE(page.unsaveable);
    }
    SourceCounters adf = ReadSourceCounters(kSourceAdf);
    EXPECT_EQ(adf.total, 4u);
    EXPECT_EQ(adf.pad, 4u);
    EXPECT_EQ(adf.roller, 4u);
    EXPECT_EQ(fake_images::Alive(), 0);
}

TEST_F(ScanLibraryTest, MarksThePagesThatUnsaveablePagesNames) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 4);
    struct Case {
        const char* list;
        std::vector<bool> marked;
    } cases[] = {{"1, 3", {true, false, true, false}}, {"4,2", {false, true, false, true}},
                 {"", {false, false, false, false}}, {"x", {false, false, false, false}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_deviceKey.SetString("", device_key::kUnsaveablePages, c.list));
        ScanSettingsRecord record = AdfGray100();
        ASSERT_EQ(ScanPages(record), 1);
        std::vector<bool> marked;
        for (const DeliveredPage& page : m_pages)
            marked.push_back(page.unsaveable);
        EXPECT_EQ(marked, c.marked) << c.list;
    }
}

TEST_F(ScanLibraryTest, AScannerUnpluggedDuringTheScanDeliversNoMoreSheets) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 5);
    struct Case {
        size_t unplugAfter;
        size_t delivered;
    } cases[] = {{1, 1}, {3, 3}, {5, 5}, {0, 5}};
    uint32_t total = 0;
    for (const Case& c : cases) {
        SetDeviceValue(device_key::kConnected, 1);
        m_unplugAfter = c.unplugAfter;
        ScanSettingsRecord record = AdfGray100();
        EXPECT_EQ(ScanPages(record), 1);
        EXPECT_EQ(m_pages.size(), c.delivered) << c.unplugAfter;
        total += static_cast<uint32_t>(c.delivered);
        EXPECT_EQ(ReadSourceCounters(kSourceAdf).total, total) << "a sheet not delivered is not counted";
        EXPECT_EQ(fake_images::Alive(), 0) << "the sheets read ahead go back";
    }
}

TEST_F(ScanLibraryTest, StopsAtTheFirstAnswerOtherThan1) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 5);
    struct Case {
        std::vector<int> answers;
        size_t delivered;
    } cases[] = {{{1, 0}, 2}, {{2}, 1}, {{1, 1, -1}, 3}, {{1, 1, 1, 1, 1}, 5}};
    uint32_t total = 0;
    for (const Case& c : cases) {
        ScanSettingsRecord record = AdfGray100();
        EXPECT_EQ(ScanPages(record, c.answers), 1);
        EXPECT_EQ(m_pages.size(), c.delivered);
        total += static_cast<uint32_t>(c.delivered);
        EXPECT_EQ(ReadSourceCounters(kSourceAdf).total, total) << "every delivered page counts";
        // The device reads a sheet ahead: the one read when the job stopped
        // goes back to the Image Library.
        EXPECT_EQ(fake_images::Alive(), 0);
    }
}

// One line of the "Page Log".
struct LoggedPage {
    int page;
    unsigned long long entered, returned; // 100 ns units since 1601
};

std::vector<LoggedPage> ReadPageLog(const std::string& path) {
    std::vector<LoggedPage> lines;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return lines;
    LoggedPage line{};
    while (std::fscanf(file, " page %d callback %llu returned %llu", &line.page, &line.entered, &line.returned) == 3)
        lines.push_back(line);
    std::fclose(file);
    return lines;
}

class PageLogTest : public ScanLibraryTest {
protected:
    // What the device logs while `scans` runs.
    template <typename Scans> std::vector<LoggedPage> Logged(Scans scans) {
        test_support::ScratchFolder scratch("page_log_test");
        const std::string log = scratch.Slash() + "pages.log";
        EXPECT_TRUE(m_deviceKey.SetString("", device_key::kPageLog, log.c_str()));
        scans();
        EXPECT_TRUE(m_deviceKey.SetString("", device_key::kPageLog, ""));
        return ReadPageLog(log);
    }
};

// "Page Log": a line per delivered page, in page order, with the time the
// callback was entered and the time it returned, appended scan after scan.
TEST_F(PageLogTest, PageLogHasALinePerDeliveredPageWithItsCallbackTimes) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 3);
    const std::vector<LoggedPage> lines = Logged([this] {
        ScanSettingsRecord record = AdfGray100();
        EXPECT_EQ(ScanPages(record), 1);
        EXPECT_EQ(ScanPages(record, {1, 0}), 1); // the job stops after page 2
    });
    std::vector<int> pages;
    unsigned long long last = 0;
    for (const LoggedPage& line : lines) {
        pages.push_back(line.page);
        EXPECT_LE(last, line.entered);
        EXPECT_LE(line.entered, line.returned);
        last = line.returned;
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_GT(last, 116444736000000000ull) << "a system time after 1970";
}

unsigned long long SystemTimeNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<unsigned long long>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

// A button press that reaches the library adds "press N at T" to the log,
// T the system time of its arrival, so that a press can be timed until its
// job's first file.
TEST_F(PageLogTest, APressAddsItsButtonAndArrivalTime) {
    ASSERT_NE(Initialise(), 0);
    test_support::ScratchFolder scratch("press_log_test");
    const std::string log = scratch.Slash() + "pages.log";
    ASSERT_TRUE(m_deviceKey.SetString("", device_key::kPageLog, log.c_str()));
    const unsigned long long before = SystemTimeNow();
    ASSERT_GE(PostToEventWindows(device_events::kScanWindowClass, device_events::kButtonPressed, 3, 0), 1);
    int button = 0;
    unsigned long long at = 0;
    for (int i = 0; i < 500 && button == 0; ++i) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (std::FILE* file = std::fopen(log.c_str(), "r")) {
            if (std::fscanf(file, " press %d at %llu", &button, &at) != 2)
                button = 0;
            std::fclose(file);
        }
        if (button == 0)
            Sleep(10);
    }
    EXPECT_EQ(button, 3);
    EXPECT_LE(before, at);
    EXPECT_LE(at, SystemTimeNow());
    EXPECT_TRUE(m_deviceKey.SetString("", device_key::kPageLog, ""));
}

// "Page Interval": the device takes that long over each page, so a page is
// never handed over sooner than the interval after the previous one returned.
TEST_F(PageLogTest, PageIntervalPacesTheDelivery) {
    InitialiseWithImages();
    SetDeviceValue(device_key::kPages, 3);
    SetDeviceValue(device_key::kPageInterval, 150);
    const std::vector<LoggedPage> lines = Logged([this] {
        ScanSettingsRecord record = AdfGray100();
        EXPECT_EQ(ScanPages(record), 1);
    });
    EXPECT_EQ(m_pages.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) // the system clock's tick may round a little
        EXPECT_GE(lines[i].entered - lines[i - 1].returned, 140 * 10000ull) << "page " << lines[i].page;
}

// Without a page the scan answers 0; the record is kept as received in every case.
TEST_F(ScanLibraryTest, AScanThatDeliversNothingAnswers0AndRecordsItsSettings) {
    InitialiseWithImages();
    struct Case {
        const char* what;
        const char* name;
        DWORD value;
    } cases[] = {{"Scan Result 0", device_key::kScanResult, 0},
                 {"not connected", device_key::kConnected, 0},
                 {"no pages", device_key::kPages, 0},
                 {"the job's source is not present", device_key::kSources, 1u << kSourceReflection},
                 {"a depth the device cannot make", device_key::kBits, 16}};
    for (const Case& c : cases) {
        m_deviceKey.Clear();
        SetDeviceValue(c.name, c.value);
        ScanSettingsRecord record = AdfGray100();
        record.reserved204[3] = 0x5A5A5A5A;
        EXPECT_EQ(ScanPages(record), 0) << c.what;
        EXPECT_TRUE(m_pages.empty()) << c.what;
        std::vector<BYTE> recorded = Recorded(device_key::kLastScanSettings);
        ASSERT_EQ(recorded.size(), 288u) << c.what;
        EXPECT_EQ(memcmp(recorded.data(), &record, 288), 0) << c.what;
        EXPECT_EQ(ReadSourceCounters(kSourceAdf).total, 0u) << c.what;
        EXPECT_EQ(fake_images::Alive(), 0) << c.what;
    }
}

TEST_F(ScanLibraryTest, PageFolderPagesGoInNameOrderSkippingWhatDoesNotLoad) {
    InitialiseWithImages();
    test_support::ScratchFolder pages("scan_library_pages");
    const std::string& folder = pages.Path();
    for (const char* name : {"c.tif", "a.png", "b-broken.jpg", "notes.txt"})
        pages.Write(name);
    ASSERT_TRUE(m_deviceKey.SetString("", device_key::kPageFolder, folder));

    ScanSettingsRecord record = AdfGray100();
    EXPECT_EQ(ScanPages(record), 1);
    std::vector<std::string> expected = {folder + "\\a.png", folder + "\\b-broken.jpg", folder + "\\c.tif"};
    EXPECT_EQ(fake_images::LoadedPaths(), expected);
    EXPECT_EQ(m_pages.size(), 2u);
    EXPECT_EQ(ReadSourceCounters(kSourceAdf).total, 2u);

}

TEST_F(ScanLibraryTest, EndOfScanRecordsTheRecordItReceived) {
    ASSERT_NE(Initialise(), 0);
    ScanSettingsRecord settings = {};
    settings.resolution = 300;   // byte 60: byte 56 of the end-of-scan record
    settings.multiFeed = 1;      // byte 200: byte 196
    EndOfScanRecord end = MakeEndOfScanRecord(settings);
    Slot<EndOfScanFn>(scan_slot::kEndOfScan)(&end);
    std::vector<BYTE> recorded = Recorded(device_key::kLastEndOfScan);
    ASSERT_EQ(recorded.size(), 284u);
    int32_t resolution, multiFeed;
    memcpy(&resolution, recorded.data() + 56, 4);
    memcpy(&multiFeed, recorded.data() + 196, 4);
    EXPECT_EQ(resolution, 300);
    EXPECT_EQ(multiFeed, 1);
}

} // namespace

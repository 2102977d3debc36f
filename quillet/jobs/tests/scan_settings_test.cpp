#include "job_fixture.h"

namespace {
using ScanSettingsTest = JobFixture;

TEST_F(ScanSettingsTest, AMissingSourceSectionGivesTheDefaults) {
    WriteJobFile("[1]\nSide=1\n");
    ScanJob& job = MakeJob(4, "ADF");
    ASSERT_EQ(job.LoadScanSettings(), 1);
    const ScanSettingsRecord& r = job.ScanSettings();
    EXPECT_EQ(r.paperSource, 3);
    EXPECT_EQ(r.side, 1);
    EXPECT_EQ(r.colorMode, 0);
    EXPECT_EQ(r.colorMode2, 0);
    EXPECT_EQ(r.resolution, 200);
    EXPECT_EQ(r.gamma, 100);
    EXPECT_EQ(r.threshold, 128);
    EXPECT_EQ(r.descreen, 0);
    EXPECT_EQ(r.defaultPaperIndex, 0);
    EXPECT_EQ(r.customPaperId, 1);
    // Paper number 8 is the default: its rectangle and the flag.
    EXPECT_EQ(r.defaultPaperTaken, 1);
    EXPECT_EQ(r.paperRect[0], 8000);
    EXPECT_EQ(r.paperRect[3], 8003);
}

TEST_F(ScanSettingsTest, SourceSectionValuesLandAtTheirFields) {
    WriteJobFile("[1\\ADF]\nMode=3\nResolution=300\nRotate Front=90\nRotate Rear=180\nPaperID=2\n"
                 "Duplex Merge=1\nManual Adjust=1\nMerge Horizontal=1\nMulti Feed=1\nEdge Fill=1\nDescreen=3\n");
    ScanJob& job = MakeJob();
    job.LoadScanSettings();
    const ScanSettingsRecord& r = job.ScanSettings();
    EXPECT_EQ(r.colorMode, 2);
    EXPECT_EQ(r.resolution, 300);
    EXPECT_EQ(r.rotateFront, 90);
    EXPECT_EQ(r.rotateRear, 180);
    EXPECT_EQ(r.rotation, 90); // the second copy is "Rotate Front" again
    EXPECT_EQ(r.mergeFlags, kMergeDuplex | kMergeManualAdjust | kMergeHorizontal);
    EXPECT_EQ(r.defaultPaperTaken, 0);
    EXPECT_EQ(r.paperRect[0], 2000);
    EXPECT_EQ(r.multiFeed, 1);
    EXPECT_EQ(r.edgeFill, 1);
    EXPECT_EQ(r.descreen, 2);
}

TEST_F(ScanSettingsTest, PaperAndMergeRules) {
    struct Case {
        const char* section;
        int rect0;
        int defaultPaperTaken;
        int merge;
    } cases[] = {
        {"CustomPaperID=1\nPaperID=2\n", 0, 0, 0},       // a custom paper takes no rectangle
        {"PaperID=0\n", 0, 0, 0},                        // paper 0: none
        {"PaperID=11\n", 0, 0, 0},                       // beyond the list: none
        {"PaperID=-2\n", 0, 0, 0},                       // below it: none
        {"Duplex Merge=0\nManual Adjust=1\nMerge Horizontal=1\n", 8000, 1, 0},
    };
    for (const Case& c : cases) {
        WriteJobFile(std::string("[1\\ADF]\n") + c.section);
        ScanJob& job = MakeJob();
        job.LoadScanSettings();
        EXPECT_EQ(job.ScanSettings().paperRect[0], c.rect0) << c.section;
        EXPECT_EQ(job.ScanSettings().defaultPaperTaken, c.defaultPaperTaken) << c.section;
        EXPECT_EQ(job.ScanSettings().mergeFlags, c.merge) << c.section;
    }
}

TEST_F(ScanSettingsTest, BlankPageLevelsAndGlobalSettings) {
    for (DWORD i = 1; i <= 3; ++i) {
        SetNumber("Remove Blank Page\\Color", std::to_string(i).c_str(), 10 * i);
        SetNumber("Remove Blank Page\\BW", std::to_string(i).c_str(), 30 * i);
    }
    SetNumber("Remove Blank Page\\Gray", "1", 20);
    WriteJobFile("[Global Setting]\nRemove Blank Page Sensitivity=2\nColor=5\nTop=3\n");
    ScanJob& job = MakeJob();
    job.LoadScanSettings();
    EXPECT_EQ(job.BlankLevels().count, 3);
    const ScanSettingsRecord& r = job.ScanSettings();
    EXPECT_EQ(r.blankThreshold[0], 30);
    EXPECT_EQ(r.blankThreshold[1], 100); // the gray key has fewer values
    EXPECT_EQ(r.blankThreshold[2], 90);
    EXPECT_EQ(m_settings.edgeFill.color, 5);
    EXPECT_DOUBLE_EQ(m_settings.edgeFill.top, 3.0);
    EXPECT_EQ(m_settings.edgeFill.flags & 2, 2); // "Unit" missing counts as set
}

TEST_F(ScanSettingsTest, ASelectedLevelBeyondTheLevelsReadGivesZeroThresholds) {
    SetNumber("Remove Blank Page\\Color", "1", 10);
    WriteJobFile("[Global Setting]\nRemove Blank Page Sensitivity=7\nUnit=0\n");
    ScanJob& job = MakeJob();
    job.LoadScanSettings();
    EXPECT_EQ(job.ScanSettings().blankThreshold[0], 0);
    EXPECT_EQ(m_settings.edgeFill.flags & 2, 0);
}

TEST_F(ScanSettingsTest, EndOfScanRecordRepeatsTheSettingsFromByteTwelve) {
    WriteJobFile("[1\\ADF]\nResolution=600\n");
    ScanJob& job = MakeJob();
    job.LoadScanSettings();
    const EndOfScanRecord end = MakeEndOfScanRecord(job.ScanSettings());
    EXPECT_EQ(end.reserved0[0], 0);
    EXPECT_EQ(0, memcmp(end.settings, reinterpret_cast<const uint8_t*>(&job.ScanSettings()) + 12, 276));
    int32_t resolution = 0;
    memcpy(&resolution, end.settings + (60 - 12), 4);
    EXPECT_EQ(resolution, 600);
}
} // namespace

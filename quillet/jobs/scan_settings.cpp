// Filling the scan settings record and the program-wide values a job loads
// before it scans.
#include "framework/reg_ext.h"
#include "quillet/jobs/scan_job.h"

namespace {
constexpr int kDefaultPaperNumber = 8;

// The values of the source's section, in the order they are read.
struct SectionField {
    const char* key;
    int32_t ScanSettingsRecord::*member;
    int fallback;
    int minus; // stored as the value minus this
};
const SectionField kSectionFields[] = {
    {"Mode", &ScanSettingsRecord::colorMode, 1, 1},
    {"Resolution", &ScanSettingsRecord::resolution, 200, 0},
    {"Brightness", &ScanSettingsRecord::brightness, 0, 0},
    {"Contrast", &ScanSettingsRecord::contrast, 0, 0},
    {"Gamma", &ScanSettingsRecord::gamma, 100, 0},
    {"Threshold", &ScanSettingsRecord::threshold, 128, 0},
    {"Color DropOut", &ScanSettingsRecord::colorDropOut, 0, 0},
    {"Descreen", &ScanSettingsRecord::descreen, 1, 1},
    {"Rotate Front", &ScanSettingsRecord::rotateFront, 0, 0},
    {"Rotate Rear", &ScanSettingsRecord::rotateRear, 0, 0},
    {"Rotate Front", &ScanSettingsRecord::rotation, 0, 0},
    {"Auto Rotate", &ScanSettingsRecord::autoRotate, 0, 0},
    {"Multiple Page", &ScanSettingsRecord::multiplePage, 0, 0},
    {"ColorMatch", &ScanSettingsRecord::colorMatch, 0, 0},
    {"Auto Density", &ScanSettingsRecord::autoDensity, 0, 0},
    {"Auto Threshold", &ScanSettingsRecord::autoThreshold, 0, 0},
    {"Auto Crop", &ScanSettingsRecord::autoCrop, 0, 0},
    {"Auto Deskew", &ScanSettingsRecord::autoDeskew, 0, 0},
    {"Remove Blank Page", &ScanSettingsRecord::removeBlankPage, 0, 0},
    {"Edge Fill", &ScanSettingsRecord::edgeFill, 0, 0},
    {"Is Custom Paper", &ScanSettingsRecord::customPaper, 0, 0},
    {"DefaultPaperIndex", &ScanSettingsRecord::defaultPaperIndex, 1, 1},
    {"CustomID", &ScanSettingsRecord::customPaperId, 1, 0},
    {"Mode", &ScanSettingsRecord::colorMode2, 1, 1},
    {"Sheet or Book", &ScanSettingsRecord::sheetOrBook, 0, 0},
    {"BookMode", &ScanSettingsRecord::bookMode, 0, 0},
    {"Auto Source Side", &ScanSettingsRecord::autoSourceSide, 0, 0},
    {"Multi Feed", &ScanSettingsRecord::multiFeed, 0, 0},
};
} // namespace

void ScanJob::ReadPaperRectangle(ScanSettingsRecord& record, const CString& section) {
    if (ReadInt(section, "CustomPaperID", 0) != 0)
        return;
    const int paperId = ReadInt(section, "PaperID", kDefaultPaperNumber);
    if (paperId == 0)
        return;
    // The list comes from outside: a number beyond it leaves the rectangle 0.
    const auto* paper = static_cast<const PaperRecord*>(m_settings.PaperSizes().GetAt(paperId - 1));
    if (paperId < 1 || !paper)
        return;
    for (int i = 0; i < 4; ++i)
        record.paperRect[i] = paper->rect[i];
    record.defaultPaperTaken = paperId == kDefaultPaperNumber ? 1 : 0;
}

void ScanJob::ReadGlobalSettings() {
    const char* global = "Global Setting";
    EdgeFillParams& edge = m_settings.edgeFill;
    edge.color = ReadInt(global, "Color", 0);
    edge.gray = ReadInt(global, "Gray", 0);
    edge.bw = ReadInt(global, "BW", 0);
    edge.allSame = ReadInt(global, "All Same", 0);
    edge.top = ReadInt(global, "Top", 0);
    edge.left = ReadInt(global, "Left", 0);
    edge.right = ReadInt(global, "Right", 0);
    edge.bottom = ReadInt(global, "Bottom", 0);
    if (ReadInt(global, "Unit", 1) != 0)
        edge.flags |= 2;
    m_blankLevels.selected = static_cast<uint16_t>(ReadInt(global, "Remove Blank Page Sensitivity", 0));
}

void ScanJob::ReadBlankPageLevels() {
    CString base = m_settings.productKeyPath + "Remove Blank Page\\";
    CRegExt color;
    if (!color.OpenReadOnly(HKEY_CURRENT_USER, base + "Color"))
        return;
    m_blankLevels.count = 0;
    char name[16];
    for (int i = 0; i < kMaxBlankPageLevels; ++i) {
        wsprintfA(name, "%d", i + 1);
        int value = 0;
        if (!color.QueryInt(name, value))
            break;
        m_blankLevels.levels[i][0] = value;
        ++m_blankLevels.count;
    }
    const char* others[] = {"Gray", "BW"};
    for (int column = 1; column <= 2; ++column) {
        CRegExt key;
        if (!key.OpenReadOnly(HKEY_CURRENT_USER, base + others[column - 1]))
            continue;
        for (int i = 0; i < m_blankLevels.count; ++i) {
            wsprintfA(name, "%d", i + 1);
            m_blankLevels.levels[i][column] = key.GetInt(name, 100);
        }
    }
}

int ScanJob::LoadScanSettings(ScanSettingsRecord& record) {
    record = {};
    const CString& button = m_inputs.section;
    const CString section = SectionName("\\") + m_inputs.sourceName;
    record.paperSource = m_inputs.sourceIndex - 1;
    record.side = ReadInt(button, "Side", 0);

    if (ReadInt(section, "Duplex Merge", 0) != 0) {
        record.mergeFlags |= kMergeDuplex;
        if (ReadInt(section, "Manual Adjust", 0) != 0)
            record.mergeFlags |= kMergeManualAdjust;
        if (ReadInt(section, "Merge Horizontal", 0) != 0)
            record.mergeFlags |= kMergeHorizontal;
    }
    ReadPaperRectangle(record, section);

    for (const SectionField& field : kSectionFields)
        record.*field.member = ReadInt(section, field.key, field.fallback) - field.minus;
    record.reserved204[0] = 0;

    ReadGlobalSettings();
    ReadBlankPageLevels();
    // A selected level beyond the levels read leaves the thresholds 0.
    if (m_blankLevels.selected < m_blankLevels.count) {
        for (int i = 0; i < 3; ++i)
            record.blankThreshold[i] = m_blankLevels.levels[m_blankLevels.selected][i];
    }
    return 1;
}

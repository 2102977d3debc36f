// Program-wide options: defaults, range rules, keys made for later writes, and
// the blank-page levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillet/config/global_settings.h"
#include "test_support/scratch.h"

namespace {

class GlobalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        product.SetDword("", "Marker", 1);
        product.SetDword("Quillet", "Marker", 1);
        settings.productKeyPath = (product.Path() + "\\").c_str();
        settings.managerKeyPath = product.Sub("Quillet").c_str();
    }

    bool KeyExists(const std::string& relative) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, product.Sub(relative).c_str(), 0, KEY_READ, &key))
            return false;
        RegCloseKey(key);
        return true;
    }

    test_support::ScratchKey product{HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()};
    SharedSettings settings{};
};

TEST_F(GlobalSettingsTest, DefaultsFillTheRecordAndTheKeysForLaterWritesAreMade) {
    GlobalSettings global = ReadGlobalSettings(settings);
    EXPECT_EQ(global.sensitivity, 0);
    EXPECT_TRUE(global.levels.empty());
    BlankPageLevel thresholds{};
    EXPECT_FALSE(global.CurrentThresholds(thresholds));
    EXPECT_TRUE(global.pages.showBlankPageControls);
    EXPECT_FALSE(global.pages.edgeFillHide);
    EXPECT_EQ(settings.displayBlankPageMessage, 1);
    EXPECT_EQ(settings.customPaperSizeIsCenter, 1);
    EXPECT_EQ(settings.edgeFill.flags, 4) << "no \"Edge Fill - Unit\": the flags are 4";
    EXPECT_EQ(settings.edgeFill.color, 0xFFFFFF);
    EXPECT_DOUBLE_EQ(settings.edgeFill.top, 0.01);
    EXPECT_DOUBLE_EQ(settings.edgeFill.max, 1.0);
    EXPECT_EQ(settings.multiImage.enabled[0], 1) << "front colour";
    EXPECT_EQ(settings.multiImage.enabled[4], 0) << "rear gray";
    EXPECT_EQ(settings.multiImage.resolution[5], 200);
    EXPECT_EQ(settings.punchHole.bw, 0xFFFFFF);
    for (const char* key : {"Quillet\\Edge Fill", "Quillet\\Multi-Image\\Front", "Quillet\\Multi-Image\\Rear",
                            "Quillet\\Remove Punch Hole"})
        EXPECT_TRUE(KeyExists(key)) << key;
}

TEST_F(GlobalSettingsTest, StoredValuesAndTheirRanges) {
    struct Case {
        DWORD stored;
        int sensitivity;
    };
    for (const Case& c : {Case{3, 3}, Case{14, 14}, Case{15, 0}, Case{0xFFFFFFFF, 0}}) {
        product.SetDword("Quillet", "Remove Blank Page Sensitivity", c.stored);
        EXPECT_EQ(ReadGlobalSettings(settings).sensitivity, c.sensitivity) << c.stored;
    }
    product.SetDword("", "Edge Fill - Unit", 1);
    product.SetDword("Quillet\\Edge Fill", "Flag", 8);
    product.SetString("Quillet\\Edge Fill", "Top", "0.250000");
    product.SetString("Quillet\\Edge Fill", "Left", "not a number");
    product.SetDword("Quillet\\Multi-Image\\Rear", "Gray", 1);
    product.SetDword("Quillet\\Multi-Image\\Rear", "Resolution-Gray", 300);
    ReadGlobalSettings(settings);
    EXPECT_EQ(settings.edgeFill.flags, 8 | 2);
    EXPECT_DOUBLE_EQ(settings.edgeFill.top, 0.25);
    EXPECT_DOUBLE_EQ(settings.edgeFill.left, 0.01);
    EXPECT_EQ(settings.multiImage.enabled[4], 1);
    EXPECT_EQ(settings.multiImage.resolution[4], 300);
}

TEST_F(GlobalSettingsTest, BlankPageLevelsEndAtTheFirstMissingColourValue) {
    for (int k = 1; k <= 25; ++k) {
        if (k == 23)
            continue;
        product.SetDword("Remove Blank Page\\Color", std::to_string(k).c_str(), k);
        if (k != 2)
            product.SetDword("Remove Blank Page\\Gray", std::to_string(k).c_str(), 100 + k);
        product.SetDword("Remove Blank Page\\BW", std::to_string(k).c_str(), 200 + k);
    }
    product.SetDword("Quillet", "Remove Blank Page Sensitivity", 1);
    GlobalSettings global = ReadGlobalSettings(settings);
    ASSERT_EQ(global.levels.size(), 20u) << "at most twenty levels";
    EXPECT_EQ(global.levels[0], (BlankPageLevel{1, 101, 201}));
    EXPECT_EQ(global.levels[1], (BlankPageLevel{2, 100, 202})) << "a missing Gray value counts as 100";
    BlankPageLevel thresholds{};
    ASSERT_TRUE(global.CurrentThresholds(thresholds));
    EXPECT_EQ(thresholds, global.levels[1]);

    product.Clear();
    SetUp();
    product.SetDword("Remove Blank Page\\Color", "1", 7);
    product.SetDword("Quillet", "Remove Blank Page Sensitivity", 5);
    global = ReadGlobalSettings(settings);
    ASSERT_TRUE(global.CurrentThresholds(thresholds));
    EXPECT_EQ(thresholds, (BlankPageLevel{7, 100, 100})) << "a level beyond the table uses the last";
}

TEST_F(GlobalSettingsTest, OfferedResolutionsFollowTheSupportListAndSkipWhatIsNotThere) {
    const int32_t listed[] = {75, 150, 200, 300};
    struct Case {
        const char* what;
        bool withList;
        std::vector<int32_t> support;
        std::vector<int32_t> offered;
    } cases[] = {
        {"in the support list's order", true, {3, 1, 2}, {300, 150, 200}},
        {"an index outside the list is skipped", true, {0, 4, -1, 2}, {75, 200}},
        {"no support list: nothing offered", true, {}, {}},
        {"no resolution list: only the custom entry", false, {0, 1}, {}},
    };
    for (const Case& c : cases) {
        RegDeleteTreeA(HKEY_CURRENT_USER, product.Sub("Quillet\\Resolution").c_str());
        RegDeleteTreeA(HKEY_CURRENT_USER, product.Sub("Quillet\\Multi-Image").c_str());
        if (c.withList)
            for (int i = 0; i < 4; ++i)
                product.SetDword("Quillet\\Resolution", std::to_string(i + 1).c_str(), static_cast<DWORD>(listed[i]));
        if (!c.support.empty())
            RegSetKeyValueA(HKEY_CURRENT_USER, product.Sub("Quillet\\Multi-Image").c_str(), "Resolution Support",
                            REG_BINARY, c.support.data(), static_cast<DWORD>(c.support.size() * sizeof(int32_t)));
        const OfferedResolutions offered = ReadOfferedResolutions(settings);
        EXPECT_EQ(offered.resolutions, c.offered) << c.what;
        EXPECT_STREQ(offered.customText.c_str(), "Custom") << c.what;
    }
}

TEST_F(GlobalSettingsTest, WrittenOutputsPunchHoleAndEdgeFillReadBack) {
    ReadGlobalSettings(settings);
    settings.multiImage.enabled[4] = 1;
    settings.multiImage.resolution[4] = 300;
    settings.punchHole = PunchHoleRecord{1, 0x123456, 0x808080, 0};
    settings.edgeFill.top = 0.25;
    WriteMultiImage(settings);
    WritePunchHole(settings);
    WriteEdgeFill(settings);
    SharedSettings again{};
    again.productKeyPath = settings.productKeyPath;
    again.managerKeyPath = settings.managerKeyPath;
    ReadGlobalSettings(again);
    EXPECT_EQ(again.multiImage.enabled[4], 1);
    EXPECT_EQ(again.multiImage.resolution[4], 300);
    EXPECT_EQ(again.punchHole.custom, 1);
    EXPECT_EQ(again.punchHole.color, 0x123456);
    EXPECT_EQ(again.punchHole.bw, 0);
    EXPECT_DOUBLE_EQ(again.edgeFill.top, 0.25);
    char text[32] = "";
    DWORD size = sizeof text;
    RegGetValueA(HKEY_CURRENT_USER, product.Sub("Quillet\\Edge Fill").c_str(), "Top", RRF_RT_REG_SZ, nullptr, text,
                 &size);
    EXPECT_STREQ(text, "0.250000") << "six decimals";
    // Flags changed in the record go back to the stored ones.
    again.multiImage.enabled[4] = 0;
    ReadMultiImageFlags(again);
    EXPECT_EQ(again.multiImage.enabled[4], 1);
}

} // namespace

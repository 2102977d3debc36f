// EdgeFill through its entry point and slots, as the global settings dialog
// calls them: view inside a page, read-back into the packed parameters, close.
#include <gtest/gtest.h>

#include "family/edgefill.h"

namespace {

using namespace edgefill_control;

class EdgeFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        HMODULE module = LoadLibraryA("EdgeFill.dll");
        ASSERT_NE(module, nullptr);
        auto entry = reinterpret_cast<EdgeFillGetFunctionTableFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "EdgeFill_GetFunctionTable")));
        ASSERT_NE(entry, nullptr);
        table = entry();
        page = CreateWindowExA(0, "STATIC", "page", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(page, nullptr);
        params = {};
        params.flags = 4;
        params.min = 0.01, params.max = 1.0, params.inc = 0.01;
        params.color = 0xFFFFFF, params.gray = 0xFFFFFF, params.bw = 0xFFFFFF;
        params.top = params.left = params.right = params.bottom = 0.01;
    }
    void TearDown() override { DestroyWindow(page); }
    template <typename Fn> Fn Slot(int slot) { return reinterpret_cast<Fn>(table[slot]); }
    HWND Open() {
        RECT area = {5, 20, 480, 260};
        return Slot<EdgeFillShowSettingsFn>(edgefill_slot::kShowSettings)(page, &area, &params);
    }

    void** table = nullptr;
    HWND page = nullptr;
    EdgeFillParams params;
};

TEST_F(EdgeFillTest, VersionAndTermination) {
    EXPECT_NE(Slot<EdgeFillVersionCheckFn>(edgefill_slot::kVersionCheck)(), 0);
    Slot<EdgeFillTerminateFn>(edgefill_slot::kTerminate)();
}

TEST_F(EdgeFillTest, ViewShowsTheParametersAndReadsThemBack) {
    params.enable = 1;
    params.top = 0.25, params.left = 0.5;
    params.bw = 0;
    HWND view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view), page);
    EXPECT_EQ(IsDlgButtonChecked(view, kEnable), BST_CHECKED);
    char text[32];
    GetDlgItemTextA(view, kTop, text, sizeof text);
    EXPECT_STREQ(text, "0.25");
    EXPECT_EQ(SendDlgItemMessageA(view, kBW, CB_GETCURSEL, 0, 0), 1); // black

    SetDlgItemTextA(view, kRight, "0.333");  // snapped to the step
    SetDlgItemTextA(view, kBottom, "7.5");   // above Max
    SetDlgItemTextA(view, kLeft, "-1");      // below Min
    SendDlgItemMessageA(view, kGray, CB_SETCURSEL, 1, 0);
    ASSERT_NE(Slot<EdgeFillViewFn>(edgefill_slot::kReadSettings)(view, &params), 0);
    EXPECT_EQ(params.enable, 1);
    EXPECT_NEAR(params.top, 0.25, 1e-9);
    EXPECT_NEAR(params.right, 0.33, 1e-9);
    EXPECT_NEAR(params.bottom, 1.0, 1e-9);
    EXPECT_NEAR(params.left, 0.01, 1e-9);
    EXPECT_EQ(params.gray, 0);
    EXPECT_EQ(params.color, 0xFFFFFF);
    EXPECT_EQ(params.bw, 0);
    EXPECT_EQ(params.flags, 4); // not the view's business

    CheckDlgButton(view, kAllSame, BST_CHECKED);
    ASSERT_NE(Slot<EdgeFillViewFn>(edgefill_slot::kReadSettings)(view, &params), 0);
    EXPECT_EQ(params.allSame, 1);
    EXPECT_NEAR(params.bottom, 0.25, 1e-9);
    ASSERT_NE(Slot<EdgeFillViewFn>(edgefill_slot::kCloseSettings)(view, &params), 0);
    EXPECT_FALSE(IsWindow(view));
}

TEST_F(EdgeFillTest, DamagedParametersAndBadCallsFailClearly) {
    params.min = -5, params.max = -10, params.inc = 0; // damaged registry values
    params.top = 1e300;
    HWND view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Slot<EdgeFillViewFn>(edgefill_slot::kReadSettings)(view, &params), 0);
    EXPECT_GE(params.top, 0.0);
    EXPECT_LE(params.top, 1.0);
    Slot<EdgeFillViewFn>(edgefill_slot::kCloseSettings)(view, &params);
    EXPECT_EQ(Slot<EdgeFillShowSettingsFn>(edgefill_slot::kShowSettings)(nullptr, nullptr, &params), nullptr);
    EXPECT_EQ(Slot<EdgeFillShowSettingsFn>(edgefill_slot::kShowSettings)(page, nullptr, nullptr), nullptr);
    EXPECT_EQ(Slot<EdgeFillViewFn>(edgefill_slot::kReadSettings)(nullptr, &params), 0);
    EXPECT_EQ(Slot<EdgeFillViewFn>(edgefill_slot::kReadSettings)(page, &params), 0); // not a view
    EXPECT_EQ(Slot<EdgeFillViewFn>(edgefill_slot::kCloseSettings)(view, &params), 0); // already closed
}

} // namespace

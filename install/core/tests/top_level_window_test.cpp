// Top-level windows are found by their exact title: a title that differs only
// in case (which FindWindow takes for the same) or is longer is another window.
#include "install/core/top_level_window.h"

#include <gtest/gtest.h>

#include "framework/handles.h"

namespace {
// Lets UniqueResource own a window: null means none, and closing destroys it. DestroyWindow works
// only on the thread that created the window.
struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static bool IsValid(HWND w) { return w != nullptr; }
    static void Close(HWND w) { DestroyWindow(w); }
};
using UniqueWindow = UniqueResource<HWND, WindowTraits>;

// With no parent, a WS_POPUP window is top-level and so is reached by EnumWindows. It lacks
// WS_VISIBLE and never appears on screen.
UniqueWindow TopLevelWindow(const char* title) {
    return UniqueWindow(CreateWindowExA(0, "STATIC", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr));
}
} // namespace

TEST(TopLevelWindow, TheTitleMustMatchExactly) {
    UniqueWindow window = TopLevelWindow("Oskarin Exact Title Probe");
    ASSERT_TRUE(window);
    EXPECT_EQ(FindTopLevelWindowTitled("Oskarin Exact Title Probe"), window.get());
    EXPECT_EQ(FindWindowA(nullptr, "oskarin exact title probe"), window.get()) << "FindWindow ignores case";
    EXPECT_EQ(FindTopLevelWindowTitled("oskarin exact title probe"), nullptr);
    EXPECT_EQ(FindTopLevelWindowTitled("OSKARIN EXACT TITLE PROBE"), nullptr);
    // The window's title has 25 characters and this one 24. The search reads up to one character
    // more than it looks for, gets 25 and rejects the window.
    EXPECT_EQ(FindTopLevelWindowTitled("Oskarin Exact Title Prob"), nullptr);
    EXPECT_EQ(FindTopLevelWindowTitled("Oskarin Exact Title Probe "), nullptr);
}

TEST(TopLevelWindow, AmongWindowsDifferingInCaseTheExactOneIsFound) {
    UniqueWindow lower = TopLevelWindow("oskarin case probe");
    UniqueWindow exact = TopLevelWindow("Oskarin Case Probe");
    ASSERT_TRUE(lower && exact);
    EXPECT_EQ(FindTopLevelWindowTitled("Oskarin Case Probe"), exact.get());
    EXPECT_EQ(FindTopLevelWindowTitled("oskarin case probe"), lower.get());
    // Only the window with capitals is left now, and it must not be taken for the lower-case one.
    lower.reset();
    EXPECT_EQ(FindTopLevelWindowTitled("oskarin case probe"), nullptr);
}

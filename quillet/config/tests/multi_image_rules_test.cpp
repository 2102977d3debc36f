// The multi-image page's restrictions for every kind of mode (0, 1 to 5,
// anything else), scan colour mode and sides. Each case starts from the same
// stored choice and names what comes out; outputs are written front then
// rear, each Color, Gray, B/W.
#include <gtest/gtest.h>

#include <string>

#include "quillet/config/multi_image_rules.h"

namespace {

constexpr int32_t kStored = 200, kScan = 300;

// Front Color and B/W on, rear Gray and B/W on, every control usable.
MultiImageChoice Stored() {
    MultiImageChoice c;
    const bool enabled[kOutputCount] = {true, false, true, false, true, true};
    for (int i = 0; i < kOutputCount; ++i) {
        c.enabled[i] = enabled[i];
        c.resolution[i] = kStored;
        c.checkUsable[i] = c.listUsable[i] = true;
    }
    return c;
}

std::string Bits(const std::array<bool, kOutputCount>& values) {
    std::string text;
    for (bool v : values)
        text += v ? '1' : '0';
    return text;
}

// 'S' where an output took the scan resolution, '.' where it kept its own.
std::string Resolutions(const std::array<int32_t, kOutputCount>& values) {
    std::string text;
    for (int32_t v : values)
        text += v == kScan ? 'S' : v == kStored ? '.' : '?';
    return text;
}

struct Case {
    int mode, colour, sides;
    bool follows;
    const char* enabled;
    const char* checks;
    const char* lists;
    const char* resolutions;
};

const Case kCases[] = {
    // mode 0: the rear never; the front in the scan's colour mode
    {0, 0, 0, false, "001000", "000000", "000000", "..S..."},
    {0, 0, 1, false, "000000", "000000", "000000", "..S..."},
    {0, 0, 2, false, "001000", "000000", "000000", "..S..."},
    {0, 1, 0, false, "011000", "001000", "001000", ".S...."},
    {0, 1, 1, false, "000000", "000000", "000000", ".S...."},
    {0, 1, 2, false, "011000", "001000", "001000", ".S...."},
    {0, 2, 0, false, "101000", "011000", "011000", "S....."},
    {0, 2, 1, false, "000000", "000000", "000000", "S....."},
    {0, 2, 2, false, "101000", "011000", "011000", "S....."},
    {0, 3, 0, false, "101000", "111000", "111000", "......"},
    {0, 3, 1, false, "000000", "000000", "000000", "......"},
    {0, 3, 2, false, "101000", "111000", "111000", "......"},
    // modes 1 to 5: both sides in the scan's colour mode
    {1, 0, 0, false, "001000", "000000", "000000", "..S..."},
    {3, 0, 1, false, "000001", "000000", "000000", ".....S"},
    {5, 0, 2, false, "001001", "000000", "000001", "..S..."},
    {2, 1, 0, false, "011000", "001000", "001000", ".S...."},
    {4, 1, 1, false, "000011", "000001", "000001", "....S."},
    {1, 1, 2, false, "011011", "001001", "001011", ".S...."},
    {5, 2, 0, false, "101000", "011000", "011000", "S....."},
    {1, 2, 1, false, "000111", "000011", "000011", "...S.."},
    {3, 2, 2, false, "101111", "011011", "011111", "S....."},
    {1, 3, 0, false, "000000", "000000", "000000", "......"},
    {4, 3, 1, false, "000000", "000000", "000000", "......"},
    {5, 3, 2, false, "000000", "000000", "000000", "......"},
    // other modes: only the sides restrict
    {6, 0, 0, false, "101000", "111000", "111000", "......"},
    {6, 1, 1, false, "000011", "000111", "000111", "......"},
    {-1, 2, 2, false, "101011", "111111", "111111", "......"},
    {6, 3, 2, false, "101011", "111111", "111111", "......"},
    // the rear follows the front: its flags are the front's, its check boxes locked
    {0, 1, 2, true, "011011", "001000", "001000", ".S...."},
    {3, 2, 2, true, "101101", "011000", "011111", "S....."},
    {6, 0, 2, true, "101101", "111000", "111111", "......"},
};

TEST(MultiImageRules, EveryModeColourModeAndSides) {
    for (const Case& c : kCases) {
        MultiImageScan scan;
        scan.mode = c.mode;
        scan.scanColorMode = c.colour;
        scan.sides = c.sides;
        scan.scanResolution = kScan;
        scan.rearFollowsFront = c.follows;
        const MultiImageChoice out = RestrictMultiImage(scan, Stored());
        const std::string what = "mode " + std::to_string(c.mode) + ", colour mode " + std::to_string(c.colour) +
                                 ", sides " + std::to_string(c.sides) + (c.follows ? ", rear follows" : "");
        EXPECT_EQ(Bits(out.enabled), c.enabled) << what;
        EXPECT_EQ(Bits(out.checkUsable), c.checks) << what;
        EXPECT_EQ(Bits(out.listUsable), c.lists) << what;
        EXPECT_EQ(Resolutions(out.resolution), c.resolutions) << what;
    }
}

} // namespace

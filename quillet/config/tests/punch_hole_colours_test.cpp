// The gray level a punch-hole colour shows as, and the gray slider's level.
#include <gtest/gtest.h>

#include "quillet/config/punch_hole_colours.h"

namespace {

TEST(PunchHoleColours, GrayLevelAndSliderLevel) {
    struct Case {
        int32_t colour; // 0x00BBGGRR
        int gray;       // (30 R + 59 G + 11 B) / 100
        int slider;     // colour / 0x010101
    } cases[] = {
        {0xFFFFFF, 255, 255},
        {0x000000, 0, 0},
        {0x0000FF, 76, 0},     // pure red
        {0x00FF00, 150, 0},    // pure green
        {0xFF0000, 28, 254},   // pure blue: the slider starts near its blue part
        {0x808080, 128, 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrayLevelOf(static_cast<COLORREF>(c.colour)), c.gray) << std::hex << c.colour;
        EXPECT_EQ(SliderLevelOf(c.colour & 0xFFFFFF), c.slider) << std::hex << c.colour;
    }
    EXPECT_EQ(GrayColour(0x40), 0x404040);
    EXPECT_EQ(SliderLevelOf(GrayColour(200)), 200);
}

} // namespace

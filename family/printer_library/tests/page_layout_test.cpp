// Where an image lands on the printable area: fitted, scaled at its own
// resolution, centred or at the corner.
#include <gtest/gtest.h>

#include "family/printer_library.h"
#include "family/printer_library/page_layout.h"

namespace {

// A letter page's printable area at 600 dpi (8 by 10.5 inches).
constexpr PrintableArea kLetter600{4800, 6300, 600, 600};

struct Case {
    const char* what;
    PrintableArea area;
    int width, height, dpi, flags, scale;
    PagePlacement expected;
};

TEST(PageLayoutTest, PlacesImages) {
    const Case cases[] = {
        {"fit: a tall page fills the width", kLetter600, 850, 1100, 100, kPrintFit, 100, {0, 0, 4800, 6212}},
        {"fit: a wide page fills the width, centred", kLetter600, 1100, 850, 100, kPrintFit | kPrintCenter, 100,
         {0, 1295, 4800, 3709}},
        {"fit ignores the scale", kLetter600, 850, 1100, 100, kPrintFit, 50, {0, 0, 4800, 6212}},
        {"fit enlarges a small image", kLetter600, 100, 200, 300, kPrintFit | kPrintCenter, 100,
         {825, 0, 3150, 6300}},
        {"scale 100 keeps the size on paper", kLetter600, 300, 600, 300, kPrintScale, 100, {0, 0, 600, 1200}},
        {"scale 50, centred", kLetter600, 300, 600, 300, kPrintScale | kPrintCenter, 50,
         {2250, 2850, 300, 600}},
        {"a larger image is cut equally on both sides", kLetter600, 2000, 1000, 200, kPrintScale | kPrintCenter,
         100, {-600, 1650, 6000, 3000}},
        {"scale 0 prints at full size", kLetter600, 300, 600, 300, kPrintScale, 0, {0, 0, 600, 1200}},
        {"device with unequal resolutions", {2400, 6300, 300, 600}, 300, 300, 300, kPrintScale, 100,
         {0, 0, 300, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagePlacement p = PlaceImage(c.area, c.width, c.height, c.dpi, c.flags, c.scale);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

TEST(PageLayoutTest, WideImagesTurnThePage) {
    EXPECT_TRUE(WantsLandscape(1100, 850));
    EXPECT_FALSE(WantsLandscape(850, 1100));
    EXPECT_FALSE(WantsLandscape(1000, 1000));
}

} // namespace

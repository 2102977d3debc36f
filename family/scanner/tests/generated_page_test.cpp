#include <gtest/gtest.h>

#include <vector>

#include "family/scanner/device/generated_page.h"

namespace {

struct Ink {
    int dark = 0;    // pixels below half intensity
    int light = 0;
    int colored = 0; // 24-bit pixels whose channels differ
};

Ink Measure(const std::vector<uint8_t>& pixels, int width, int height, int bits, int stride) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + y * stride;
        for (int x = 0; x < width; ++x) {
            int value;
            if (bits == 1) {
                value = (row[x / 8] & (0x80 >> (x % 8))) ? 0 : 255; // 1 is black
            } else if (bits == 8) {
                value = row[x];
            } else {
                const uint8_t* p = row + 3 * x;
                value = (p[0] + p[1] + p[2]) / 3;
                if (p[0] != p[1] || p[1] != p[2])
                    ++ink.colored;
            }
            (value < 128 ? ink.dark : ink.light)++;
        }
    }
    return ink;
}

class GeneratedPageTest : public ::testing::TestWithParam<int> {};

// A page is mostly paper with some type on it, in every depth; only the
// colour page carries colour.
TEST_P(GeneratedPageTest, LooksLikeAPrintedPage) {
    const int bits = GetParam(), width = 413, height = 585; // A4 at 50 dpi
    const int stride = ((width * bits + 7) / 8 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0xA5);
    PageDrawing page = {2, 3, width, height, bits, 50};
    ASSERT_TRUE(DrawGeneratedPage(page, pixels.data(), stride));
    Ink ink = Measure(pixels, width, height, bits, stride);
    EXPECT_GT(ink.dark, width * height / 200) << "no type on the page";
    EXPECT_GT(ink.light, width * height * 3 / 4) << "the paper is not white";
    if (bits == 24) {
        EXPECT_GT(ink.colored, width * 10) << "the colour page has no colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, GeneratedPageTest, ::testing::Values(1, 8, 24));

TEST(GeneratedPage, NumberedPagesDiffer) {
    const int width = 200, height = 280, stride = 200;
    std::vector<uint8_t> first(stride * height), second(stride * height);
    PageDrawing page = {1, 3, width, height, 8, 50};
    ASSERT_TRUE(DrawGeneratedPage(page, first.data(), stride));
    page.pageNumber = 2;
    ASSERT_TRUE(DrawGeneratedPage(page, second.data(), stride));
    EXPECT_NE(first, second);
}

TEST(GeneratedPage, LeavesThePaddingOfEachRowAlone) {
    const int width = 10, height = 20, stride = 8; // 1-bit rows use 2 of 8 bytes
    std::vector<uint8_t> pixels(stride * height, 0xEE);
    PageDrawing page = {1, 3, width, height, 1, 50};
    ASSERT_TRUE(DrawGeneratedPage(page, pixels.data(), stride));
    for (int y = 0; y < height; ++y) {
        for (int x = 2; x < stride; ++x)
            ASSERT_EQ(pixels[y * stride + x], 0xEE) << "row " << y;
    }
}

TEST(GeneratedPage, RefusesDepthsItCannotMake) {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int bits : {0, 4, 16, 32}) {
        PageDrawing page = {1, 3, 64, 64, bits, 50};
        EXPECT_FALSE(DrawGeneratedPage(page, pixels.data(), 64 * 4)) << bits;
    }
}

} // namespace

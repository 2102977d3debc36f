// JPEG pages of TIFF files written in ranges of strips on several threads,
// against the file libtiff writes of the same page row by row on one thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <tiffio.h>

#include "framework/processors.h"

#include "family/image_library/codecs.h"
#include "family/image_library/tests/image_library_client.h"
#include "family/image_library/image_store.h"
#include "family/image_library/tests/page_images.h"
#include "family/image_library/tiff_page.h"
#include "family/image_library/tiff_strips.h"
#include "test_support/scratch.h"

namespace {

using codecs::StripPlan;

std::string Shape(int bits, int width, int height) {
    return std::to_string(bits) + " bits " + std::to_string(width) + "x" + std::to_string(height);
}

std::string Describe(const StripPlan& plan) {
    return std::to_string(plan.parts) + " ranges on " + std::to_string(plan.threads) + " threads";
}

// Starts threads as the writer does and counts them.
struct CountingStarter {
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    std::thread operator()(std::function<void()> work) const {
        ++*started;
        return std::thread(std::move(work));
    }
};

// Brightness, which JPEG in TIFF keeps at full resolution (colour only at
// half, which blurs the noise of the pictures on these pages).
int Luma(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// How far a page read back from a file lies from the image it was written
// from: the mean difference of the gray levels (of colour: brightness) of its
// worst 64-row band, so that a band out of place shows however white the rest
// is; -1 when libtiff cannot read the directory.
double WorstBandDifference(const std::string& path, int directory, const ImageRecord* image) {
    const codecs::TiffHandle tif(TIFFOpen(path.c_str(), "r"));
    const ImageHeader& h = *image->header;
    uint32_t width = 0, height = 0;
    if (!tif || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(directory)) ||
        !TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) ||
        width != static_cast<uint32_t>(h.width) || height != static_cast<uint32_t>(h.height))
        return -1;
    std::vector<uint32_t> rgba(static_cast<size_t>(width) * height);
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, rgba.data(), ORIENTATION_TOPLEFT, 1))
        return -1;
    double worst = 0;
    for (int band = 0; band < h.height; band += 64) {
        uint64_t sum = 0, samples = 0;
        for (int y = band; y < std::min(band + 64, h.height); ++y) {
            const uint8_t* row = image_store::Row(image, y);
            for (int x = 0; x < h.width; ++x) {
                const uint32_t p = rgba[static_cast<size_t>(y) * width + x];
                if (h.bitsPerPixel == 24) {
                    const uint8_t* bgr = row + x * 3;
                    sum += std::abs(Luma(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)) - Luma(bgr[2], bgr[1], bgr[0]));
                } else {
                    const int gray = h.bitsPerPixel == 8 ? row[x] : (row[x / 8] >> (7 - x % 8) & 1) ? 0 : 255;
                    sum += std::abs(int(TIFFGetR(p)) - gray);
                }
                ++samples;
            }
        }
        worst = std::max(worst, static_cast<double>(sum) / static_cast<double>(samples));
    }
    return worst;
}

// JPEG's loss on these pages, at every quality tried: up to about 6 levels in
// a band; a band of another page lies 11 or more away.
constexpr double kJpegLoss = 8;

class TiffStrips : public ::testing::Test {
protected:
    // A new file of the page, written as the plan says; its bytes, "" when the write failed.
    std::string Write(const std::string& name, const ImageRecord* image, int quality, const StripPlan& plan,
                      const codecs::ThreadStarter& start = codecs::StartThread) {
        const std::string path = folder + name;
        if (!codecs::WriteTiffPage(path.c_str(), image, quality, false, plan, start))
            return "";
        return test_support::ReadBytes(path);
    }

    test_support::ScratchFolder scratch{"tiff_strips_test"};
    std::string folder = scratch.Slash();
};

// Heights that are no multiple of the 64-row strip nor of the ranges, a page
// of one strip and of fewer rows than one, a single column: whatever the
// ranges, the file is libtiff's own byte for byte, and it reads back as the
// page it was written from.
TEST_F(TiffStrips, JpegPagesAreTheFileLibtiffWritesOnOneThread) {
    struct Case { int bits, width, height, quality; };
    const Case cases[] = {
        {24, 1654, 2339, 75}, {8, 1654, 2339, 75}, {24, 203, 97, 50}, {8, 1001, 129, 90},
        {24, 640, 448, 30},   {8, 333, 64, 75},    {24, 77, 63, 75},  {8, 5, 1, 75},
        {24, 1, 301, 60},     {8, 999, 65, 10},
    };
    const StripPlan plans[] = {{2, 2}, {3, 2}, {5, 3}, {8, 8}, {24, 8}};
    for (const Case& c : cases) {
        Image image = Page(c.bits, c.width, c.height, c.width);
        ASSERT_TRUE(image);
        const std::string alone = Write("alone.tif", image.get(), c.quality, {1, 1});
        ASSERT_FALSE(alone.empty());
        const double loss = WorstBandDifference(folder + "alone.tif", 0, image.get());
        EXPECT_GE(loss, 0) << Shape(c.bits, c.width, c.height);
        EXPECT_LT(loss, kJpegLoss) << Shape(c.bits, c.width, c.height);
        const int strips = (c.height + 63) / 64;
        for (const StripPlan& plan : plans) {
            SCOPED_TRACE(Shape(c.bits, c.width, c.height) + " at quality " + std::to_string(c.quality) + ", " +
                         Describe(plan));
            const CountingStarter start;
            const std::string file = Write("ranges.tif", image.get(), c.quality, plan, start);
            ASSERT_FALSE(file.empty());
            // The caller starts the first helper before its own range, each
            // helper the next unless every range has been taken.
            const int helpers = std::min({plan.threads, plan.parts, strips}) - 1;
            EXPECT_LE(*start.started, helpers);
            EXPECT_GE(*start.started, std::min(helpers, 1));
            EXPECT_EQ(file.size(), alone.size());
            EXPECT_TRUE(file == alone) << "the file differs from libtiff's own";
        }
    }
}

// Pages appended to a file in ranges leave every byte before them as it was
// but the link of the directory before, the file is the one appended row by
// row, and every page reads back as the page it was written from.
TEST_F(TiffStrips, AppendedPagesAddToTheFileAsLibtiffsOwnAppendsDo) {
    struct Case { int bits, width, height, quality; StripPlan plan; };
    const Case pages[] = {
        {24, 850, 1100, 75, {12, 4}}, {1, 850, 1100, 75, {4, 4}},    {8, 850, 1100, 60, {3, 3}},
        {24, 203, 63, 75, {8, 8}},    {24, 1654, 2339, 75, {24, 8}}, {8, 640, 481, 75, {1, 1}},
    };
    const std::string path = folder + "ranges.tif", alonePath = folder + "alone.tif";
    std::vector<Image> images;
    std::string before;
    for (const Case& c : pages) {
        SCOPED_TRACE("page " + std::to_string(images.size() + 1) + ", " + Shape(c.bits, c.width, c.height));
        images.push_back(Page(c.bits, c.width, c.height, static_cast<int>(images.size())));
        const ImageRecord* image = images.back().get();
        ASSERT_TRUE(image);
        ASSERT_TRUE(codecs::WriteTiffPage(path.c_str(), image, c.quality, true, c.plan));
        ASSERT_TRUE(codecs::WriteTiffPage(alonePath.c_str(), image, c.quality, true, {1, 1}));
        const std::string after = test_support::ReadBytes(path);
        ASSERT_GT(after.size(), before.size());
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        EXPECT_LE(changed, 4) << "only the previous directory's link to the new one may change";
        EXPECT_TRUE(after == test_support::ReadBytes(alonePath)) << "the file differs from libtiff's own";
        before = after;
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const double loss = WorstBandDifference(path, static_cast<int>(i), images[i].get());
        EXPECT_GE(loss, 0) << "page " << i + 1;
        EXPECT_LT(loss, pages[i].bits == 1 ? 0.001 : kJpegLoss) << "page " << i + 1;
    }
}

// A thread that cannot start leaves its ranges to the others, down to the
// calling thread alone; the file stays the same.
TEST_F(TiffStrips, TheFileIsTheSameWhicheverThreadsWriteIt) {
    Image image = Page(24, 640, 481);
    ASSERT_TRUE(image);
    const std::string alone = Write("alone.tif", image.get(), 75, {1, 1});
    ASSERT_FALSE(alone.empty());
    struct Case { const char* name; StripPlan plan; int startable; };
    const Case cases[] = {{"every thread starts", {8, 8}, 7}, {"one thread of three starts", {8, 4}, 1},
                          {"no thread starts", {8, 8}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int attempts = 0, started = 0; // threads start one at a time
        const codecs::ThreadStarter start = [&](std::function<void()> work) {
            if (++attempts > c.startable)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(work));
        };
        EXPECT_TRUE(Write("ranges.tif", image.get(), 75, c.plan, start) == alone);
        EXPECT_LE(started, c.startable);
        EXPECT_LE(attempts, started + 1) << "a thread was tried after one could not start";
        EXPECT_GE(attempts, 1);
    }
}

// Memory that runs out fails the write as a result, not as an exception,
// whether the calling thread or a helper runs out starting a thread, and the
// helper already at work has finished when the call returns.
TEST_F(TiffStrips, RunningOutOfMemoryFailsTheWriteAndJoinsTheThreads) {
    Image image = Page(8, 1654, 2339);
    ASSERT_TRUE(image);
    for (int startable : {0, 1}) {
        SCOPED_TRACE(std::to_string(startable) + " threads start");
        std::atomic<bool> helperDone{false};
        int calls = 0;
        const codecs::ThreadStarter start = [&](std::function<void()> work) {
            if (++calls > startable)
                throw std::bad_alloc();
            return std::thread([&helperDone, work] {
                work();
                helperDone = true;
            });
        };
        const std::string path = folder + "short of memory.tif";
        bool ok = true;
        EXPECT_NO_THROW(ok = codecs::WriteTiffPage(path.c_str(), image.get(), 75, false, {12, 4}, start));
        // The helper tries the next thread before it takes a range, unless
        // the calling thread took the last one before it was there.
        EXPECT_EQ(ok, calls <= startable);
        EXPECT_EQ(helperDone, startable > 0);
    }
}

// A thread a processor, up to four and the strips, and a range a thread;
// only JPEG pages are cut.
TEST_F(TiffStrips, PlansGiveEachProcessorAThreadAndARange) {
    struct Case { uint32_t strips; int processors; StripPlan plan; };
    const Case cases[] = {{37, 1, {1, 1}}, {37, 2, {2, 2}}, {37, 3, {3, 3}}, {37, 16, {4, 4}},
                          {37, 0, {1, 1}}, {3, 16, {3, 3}}, {1, 16, {1, 1}}, {0, 16, {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.strips) + " strips, " + std::to_string(c.processors) + " processors");
        const StripPlan plan = codecs::PlanTiffStrips(c.strips, c.processors);
        EXPECT_EQ(plan.parts, c.plan.parts);
        EXPECT_EQ(plan.threads, c.plan.threads);
    }

    const StripPlan page = codecs::PlanTiffStrips(37, UsableProcessors()), one;
    const StripPlan short2 = codecs::PlanTiffStrips(2, UsableProcessors());
    struct PageCase { int bits, height, quality; StripPlan plan; };
    const PageCase pages[] = {
        {24, 2339, 75, page}, {8, 2339, 1, page},  {8, 2339, 99, page}, {24, 100, 75, short2},
        {24, 2339, 0, one},   {8, 2339, 100, one}, {1, 2339, 75, one},  {24, 64, 75, one},
    };
    for (const PageCase& p : pages) {
        SCOPED_TRACE(Shape(p.bits, 300, p.height) + " at quality " + std::to_string(p.quality));
        Image image(image_store::Create(300, p.height, p.bits, 200));
        ASSERT_TRUE(image);
        const StripPlan plan = codecs::PlanTiffStrips(image.get(), p.quality);
        EXPECT_EQ(plan.parts, p.plan.parts);
        EXPECT_EQ(plan.threads, p.plan.threads);
    }
}

} // namespace

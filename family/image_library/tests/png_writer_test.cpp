// The PNG writer's image data, deflated in strips on several threads, against
// what libpng's own row writer makes of the same image.
#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <system_error>

#include <png.h>

#include "family/image_library/codecs.h"
#include "family/image_library/tests/image_library_client.h"
#include "family/image_library/image_store.h"
#include "family/image_library/tests/page_images.h"
#include "family/image_library/png_strips.h"
#include "test_support/scratch.h"

namespace {

using codecs::Bytes;
using codecs::StripPlan;

size_t RowBytes(const ImageRecord* image) {
    return (static_cast<size_t>(image->header->width) * image->header->bitsPerPixel + 7) / 8;
}

// libpng's row writer, which filters and deflates rows itself.
void AppendToFile(png_structp png, png_bytep data, size_t size) {
    auto* file = static_cast<Bytes*>(png_get_io_ptr(png));
    file->insert(file->end(), data, data + size);
}
void NoFlush(png_structp) {}
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool WriteRowByRow(png_structp png, png_infop info, const ImageRecord* image, Bytes* file, uint8_t* inverted) {
    const ImageHeader& h = *image->header;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, file, AppendToFile, NoFlush);
    png_set_IHDR(png, info, h.width, h.height, h.bitsPerPixel == 1 ? 1 : 8,
                 h.bitsPerPixel == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (h.bitsPerPixel == 24)
        png_set_bgr(png);
    for (int y = 0; y < h.height; ++y) {
        png_bytep row = image_store::Row(image, y);
        if (h.bitsPerPixel == 1) { // PNG's 1-bit gray has 0 for black
            for (int i = 0; i < h.stride; ++i)
                inverted[i] = static_cast<uint8_t>(~row[i]);
            row = inverted;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

// The bytes of a PNG file's IDAT chunks, in order.
Bytes ImageData(const Bytes& file) {
    Bytes data;
    for (size_t pos = 8; pos + 12 <= file.size();) {
        const uint32_t length =
            static_cast<uint32_t>(file[pos]) << 24 | file[pos + 1] << 16 | file[pos + 2] << 8 | file[pos + 3];
        if (std::memcmp(&file[pos + 4], "IDAT", 4) == 0)
            data.insert(data.end(), file.begin() + pos + 8, file.begin() + pos + 8 + length);
        pos += 12 + length;
    }
    return data;
}

Bytes LibpngImageData(const ImageRecord* image) {
    Bytes file, inverted(image->header->stride);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && WriteRowByRow(png, info, image, &file, inverted.data());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok ? ImageData(file) : Bytes();
}

// The filtered rows a zlib stream holds: zlib checks its header and its
// Adler-32; empty unless the stream inflates to exactly `size` bytes.
Bytes Inflate(const Bytes& stream, size_t size) {
    Bytes rows(size + 1);
    uLongf length = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK || length != size)
        return Bytes();
    rows.resize(length);
    return rows;
}

std::string Describe(const StripPlan& plan) {
    return std::to_string(plan.parts) + " strips on " + std::to_string(plan.threads) + " threads";
}

// Whatever the strips and threads: the stream is valid zlib and holds what
// libpng's row writer filters, row for row and filter type for filter type.
// In one strip it is libpng's stream byte for byte (same level, strategy and
// window; libpng narrows the window for image data of 16 KiB or less).
TEST(PngStrips, ImageDataIsWhatLibpngsOwnRowWriterMakes) {
    struct Shape { int bits, width, height; };
    const Shape shapes[] = {
        {24, 203, 97}, {8, 1001, 37}, {1, 77, 29},  {24, 640, 481}, {8, 333, 3},
        {24, 1, 9},    {8, 5, 1},     {24, 1, 1},   {1, 1, 5},      {1, 2481, 301},
    };
    const StripPlan plans[] = {{1, 1}, {3, 2}, {7, 3}, {64, 8}};
    std::set<uint8_t> filterTypes; // of the 8- and 24-bit rows
    for (const Shape& s : shapes) {
        Image image = Page(s.bits, s.width, s.height, s.width);
        ASSERT_TRUE(image);
        const size_t filteredRow = 1 + RowBytes(image.get()); // with its filter byte
        const size_t size = s.height * filteredRow;
        const Bytes libpngStream = LibpngImageData(image.get());
        const Bytes expected = Inflate(libpngStream, size);
        ASSERT_EQ(expected.size(), size) << "libpng's own file";
        for (int y = 0; y < s.height && s.bits > 1; ++y)
            filterTypes.insert(expected[y * filteredRow]);
        for (const StripPlan& plan : plans) {
            SCOPED_TRACE(std::to_string(s.bits) + " bits " + std::to_string(s.width) + "x" +
                         std::to_string(s.height) + ", " + Describe(plan));
            Bytes stream;
            ASSERT_TRUE(codecs::DeflatePngRows(image.get(), plan, stream));
            ASSERT_GE(stream.size(), 6u);
            EXPECT_EQ(stream[0], 0x78); // deflate, 32 KiB window, level 6
            EXPECT_EQ(stream[1], 0x9C);
            const Bytes rows = Inflate(stream, size);
            ASSERT_EQ(rows.size(), size) << "not a zlib stream of the image's rows";
            for (int y = 0; y < s.height; ++y) {
                const size_t at = y * filteredRow;
                ASSERT_EQ(0, std::memcmp(&rows[at], &expected[at], filteredRow))
                    << "row " << y << ": filter type " << int(rows[at]) << ", libpng's " << int(expected[at]);
            }
            if (plan.parts == 1 && size > 16384) {
                EXPECT_TRUE(stream == libpngStream) << stream.size() << " bytes, libpng's " << libpngStream.size();
            }
        }
    }
    // Every filter type was chosen somewhere, so each one's choice was compared.
    EXPECT_EQ(filterTypes, (std::set<uint8_t>{0, 1, 2, 3, 4}));
}

// Strips are deflated by whichever thread comes first; one that cannot start
// leaves its share to the others, down to the calling thread alone.
TEST(PngStrips, TheStreamIsTheSameWhicheverThreadsDeflateIt) {
    Image image = Page(24, 640, 481);
    ASSERT_TRUE(image);
    Bytes alone;
    ASSERT_TRUE(codecs::DeflatePngRows(image.get(), {12, 1}, alone));
    struct Case { const char* name; int threads; int startable; };
    const Case cases[] = {{"four threads", 4, 3}, {"one thread of three starts", 4, 1}, {"no thread starts", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int started = 0;
        const codecs::ThreadStarter start = [&](std::function<void()> work) {
            if (started == c.startable)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(work));
        };
        Bytes stream;
        ASSERT_TRUE(codecs::DeflatePngRows(image.get(), {12, c.threads}, stream, start));
        EXPECT_EQ(started, c.startable);
        EXPECT_TRUE(stream == alone);
    }
}

// Memory that runs out fails the stream as a result, not as an exception, and
// the thread already deflating has finished when the call returns.
TEST(PngStrips, RunningOutOfMemoryFailsTheStreamAndJoinsTheThreads) {
    Image image = Page(8, 1200, 900);
    ASSERT_TRUE(image);
    std::atomic<bool> helperDone{false};
    int calls = 0;
    const codecs::ThreadStarter start = [&](std::function<void()> work) {
        if (++calls > 1)
            throw std::bad_alloc();
        return std::thread([&helperDone, work] {
            work();
            helperDone = true;
        });
    };
    Bytes stream;
    bool ok = true;
    EXPECT_NO_THROW(ok = codecs::DeflatePngRows(image.get(), {16, 4}, stream, start));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(helperDone);
}

// Each strip starts with the window of the rows before it, so cutting a
// page into as many strips as eight threads get costs next to nothing (strips
// that start cold cost this page about 1 %).
TEST(PngStrips, StripsCostUnderHalfAPercentOfTheFile) {
    for (int bits : {24, 8}) {
        SCOPED_TRACE(bits);
        Image image = Page(bits, 1654, 2339);
        ASSERT_TRUE(image);
        Bytes one, many;
        ASSERT_TRUE(codecs::DeflatePngRows(image.get(), {1, 1}, one));
        ASSERT_TRUE(codecs::DeflatePngRows(image.get(), {32, 8}, many));
        EXPECT_LT(many.size(), one.size() * 1005 / 1000) << one.size() << " bytes in one stream";
    }
}

TEST(PngStrips, PlansGiveThreadsSeveralStripsOfAQuarterMegabyteOrMore) {
    struct Case { uint64_t bytes; int processors; StripPlan plan; };
    const uint64_t colourPage = 1654ull * 3 * 2339, bilevelPage = 207ull * 2339;
    const Case cases[] = {
        {colourPage, 1, {1, 1}},  {colourPage, 2, {8, 2}},      {colourPage, 16, {32, 8}},
        {bilevelPage, 16, {1, 1}}, {600u << 10, 16, {2, 2}},    {10u << 20, 4, {16, 4}},
        {1, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.processors) + " processors");
        const StripPlan plan = codecs::PlanPngStrips(c.bytes, c.processors);
        EXPECT_EQ(plan.parts, c.plan.parts);
        EXPECT_EQ(plan.threads, c.plan.threads);
    }
}

// A file that cannot be written fails the save through libpng's error path.
TEST(PngWriter, ReportsAFileItCannotWrite) {
    test_support::ScratchFolder scratch("png_writer_test");
    Image image = Page(24, 300, 200);
    ASSERT_TRUE(image);
    const std::string path = scratch.Write("read-only.png");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(codecs::WritePng(file.get(), image.get()));
}

} // namespace

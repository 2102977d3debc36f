// The pieces of the PDF writer: object offsets and the cross-reference table,
// number formatting, page sizes, and page images from bitmap rows as the
// Image Library's reader delivers them (padding, bottom-up and top-down) or as
// bitmap files are read a strip at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include <zlib.h>

#include "family/image_library/codecs.h"
#include "family/pdf_library/image_pdf.h"
#include "family/image_library/image_store.h"
#include "family/pdf_library/page_image.h"
#include "family/pdf_library/pdf_writer.h"
#include "family/pdf_library/plain_bitmap.h"
#include "test_support/scratch.h"

namespace {

PdfWriter::Sink Into(std::string& file) {
    return [&file](const void* data, size_t size) {
        file.append(static_cast<const char*>(data), size);
        return true;
    };
}

// The offsets of the cross-reference table, in object order (object 0 left out).
std::vector<size_t> XrefOffsets(const std::string& file) {
    std::smatch start;
    EXPECT_TRUE(std::regex_search(file, start, std::regex("startxref\n(\\d+)\n%%EOF\n$")));
    const size_t table = std::stoul(start[1]);
    EXPECT_EQ(file.compare(table, 5, "xref\n"), 0);
    std::vector<size_t> offsets;
    std::regex entry("(\\d{10}) 00000 n \n");
    for (auto it = std::sregex_iterator(file.begin() + table, file.end(), entry);
         it != std::sregex_iterator(); ++it)
        offsets.push_back(std::stoul((*it)[1]));
    return offsets;
}

TEST(PdfWriterTest, TablePointsAtEveryObjectWrittenInAnyOrder) {
    std::string file;
    PdfWriter writer(Into(file));
    ASSERT_TRUE(writer.WriteHeader());
    const std::vector<uint8_t> data = {'a', 0, '\n', 0xFF};
    for (int number : {2, 1, 3}) {
        ASSERT_TRUE(writer.BeginObject(number));
        ASSERT_TRUE(number == 3 ? writer.WriteStream("/Filter /X", data) : writer.Write("<< >>\n"));
        ASSERT_TRUE(writer.EndObject());
    }
    ASSERT_TRUE(writer.WriteTrailer(1));
    EXPECT_EQ(file.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(writer.Offset(), file.size());
    const std::vector<size_t> offsets = XrefOffsets(file);
    ASSERT_EQ(offsets.size(), 3u);
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(file.compare(offsets[number - 1], 8, std::to_string(number) + " 0 obj\n"), 0)
            << number;
    EXPECT_NE(file.find("xref\n0 4\n0000000000 65535 f \n"), std::string::npos);
    EXPECT_NE(file.find("trailer\n<< /Size 4 /Root 1 0 R >>"), std::string::npos);
    EXPECT_NE(
        file.find(std::string("<< /Filter /X /Length 4 >>\nstream\na\0\n\xFF\nendstream\n", 42)),
        std::string::npos);
}

TEST(PdfWriterTest, RefusesGapsRepeatsAndAFailingSink) {
    std::string file;
    PdfWriter gap(Into(file));
    ASSERT_TRUE(gap.BeginObject(1) && gap.EndObject() && gap.BeginObject(3) && gap.EndObject());
    EXPECT_FALSE(gap.WriteTrailer(1)); // object 2 was never written

    PdfWriter repeat(Into(file));
    ASSERT_TRUE(repeat.BeginObject(1));
    EXPECT_FALSE(repeat.BeginObject(1));
    EXPECT_FALSE(repeat.BeginObject(0));

    int calls = 0;
    PdfWriter broken([&calls](const void*, size_t) { return ++calls > 1 ? false : true; });
    EXPECT_TRUE(broken.WriteHeader());
    EXPECT_FALSE(broken.BeginObject(1));
    EXPECT_FALSE(broken.Write("more"));
    EXPECT_EQ(calls, 2); // nothing is offered after the first failure
}

TEST(PdfWriterTest, NumbersHaveAtMostThreeDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{204, "204"},       {595.44, "595.44"}, {841.6799999, "841.68"},
                 {1.0 / 3, "0.333"}, {0.0004, "0"},      {0.0006, "0.001"},
                 {-2.5, "-2.5"},     {100.1, "100.1"},   {1e7, "10000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(PdfNumber(c.value), c.text) << c.value;
}

TEST(PageImageTest, PageSidesFollowTheResolution) {
    EXPECT_DOUBLE_EQ(PointsFromPixels(850, 300), 204);
    EXPECT_DOUBLE_EQ(PointsFromPixels(1654, 200), 595.44);
    EXPECT_DOUBLE_EQ(PointsFromPixels(1000, 0), 360); // no resolution: 200 dpi
    EXPECT_DOUBLE_EQ(PointsFromPixels(1000, -5), 360);
}

// A bitmap file of the given depth whose rows are given top to bottom, each
// already padded to 4 bytes; stored bottom-up unless topDown.
codecs::Bytes Bitmap(int width, int bits, const std::vector<std::vector<uint8_t>>& rows,
                     bool topDown) {
    const uint32_t palette = bits == 1 ? 2 : bits == 8 ? 256 : 0;
    const uint32_t offBits = 14 + 40 + palette * 4;
    codecs::Bytes file(offBits);
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put32(10, offBits);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(topDown ? -static_cast<int>(rows.size())
                                            : static_cast<int>(rows.size())));
    file[26] = 1;
    file[28] = static_cast<uint8_t>(bits);
    put32(38, 11811); // 300 dpi
    put32(42, 11811);
    put32(46, palette);
    for (uint32_t i = 0; i < palette; ++i) {
        const uint8_t level = static_cast<uint8_t>(bits == 1 ? i * 255 : i);
        file[54 + i * 4] = file[55 + i * 4] = file[56 + i * 4] = level;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[topDown ? r : rows.size() - 1 - r];
        file.insert(file.end(), row.begin(), row.end());
    }
    return file;
}

struct ImageHolder {
    ImageRecord* image;
    ~ImageHolder() { image_store::Release(image); }
};

TEST(PageImageTest, BlackAndWhiteRowsLoseTheirPaddingAndTurnZeroForBlack) {
    // 10 pixels wide: two bytes of pixels and two of padding per file row.
    // Palette index 0 is black, so the file's 0 bits are the black pixels.
    const std::vector<std::vector<uint8_t>> rows = {{0x0F, 0x3F, 0xAA, 0xAA},
                                                    {0xFF, 0xC0, 0x55, 0x55}};
    for (bool topDown : {false, true}) {
        ImageHolder loaded{codecs::ReadBmp(Bitmap(10, 1, rows, topDown))};
        ASSERT_NE(loaded.image, nullptr);
        ASSERT_EQ(loaded.image->header->bitsPerPixel, 1);
        const std::vector<uint8_t> pdfRows = BlackWhiteRows(loaded.image);
        // PDF rows: 2 bytes each, first row first; the 6 bits past the width are don't-cares.
        ASSERT_EQ(pdfRows.size(), 4u) << topDown;
        EXPECT_EQ(pdfRows[0], 0x0F) << topDown;
        EXPECT_EQ(pdfRows[1] & 0xC0, 0x00) << topDown;
        EXPECT_EQ(pdfRows[2], 0xFF) << topDown;
        EXPECT_EQ(pdfRows[3] & 0xC0, 0xC0) << topDown;

        PageImage page;
        ASSERT_TRUE(EncodePageImage(loaded.image, 50, page));
        EXPECT_EQ(page.colour, PageColour::kBlackWhite);
        EXPECT_EQ(page.resolution, 300);
        std::vector<uint8_t> inflated(16);
        uLongf size = static_cast<uLongf>(inflated.size());
        ASSERT_EQ(uncompress(inflated.data(), &size, page.data.data(),
                             static_cast<uLong>(page.data.size())),
                  Z_OK);
        inflated.resize(size);
        EXPECT_EQ(inflated, pdfRows); // lossless
    }
}

// Gray and colour pages become JPEG; decoded again, the top half must still be
// on top (dark gray, red) and the bottom half below (light gray, blue).
TEST(PageImageTest, GrayAndColourRowsKeepTheirOrderThroughJpeg) {
    const int width = 16, height = 16;
    for (int bits : {8, 24}) {
        for (bool topDown : {false, true}) {
            std::vector<std::vector<uint8_t>> rows;
            const size_t stride = image_store::StrideFor(width, bits);
            for (int y = 0; y < height; ++y) {
                std::vector<uint8_t> row(stride, 0xEE); // padding bytes that must be ignored
                for (int x = 0; x < width; ++x) {
                    if (bits == 8) {
                        row[x] = y < height / 2 ? 30 : 220;
                    } else { // blue, green, red
                        const uint8_t pixel[3] = {static_cast<uint8_t>(y < height / 2 ? 0 : 255), 0,
                                                  static_cast<uint8_t>(y < height / 2 ? 255 : 0)};
                        std::memcpy(&row[x * 3], pixel, 3);
                    }
                }
                rows.push_back(row);
            }
            ImageHolder loaded{codecs::ReadBmp(Bitmap(width, bits, rows, topDown))};
            ASSERT_NE(loaded.image, nullptr);
            PageImage page;
            ASSERT_TRUE(EncodePageImage(loaded.image, 95, page));
            EXPECT_EQ(page.colour, bits == 8 ? PageColour::kGray : PageColour::kColour);
            ASSERT_GE(page.data.size(), 2u);
            EXPECT_EQ(page.data[0], 0xFF);
            EXPECT_EQ(page.data[1], 0xD8);
            ImageHolder decoded{codecs::ReadJpeg(page.data)};
            ASSERT_NE(decoded.image, nullptr);
            ASSERT_EQ(decoded.image->header->bitsPerPixel, bits);
            const uint8_t* top = image_store::Row(decoded.image, 2);
            const uint8_t* bottom = image_store::Row(decoded.image, height - 3);
            if (bits == 8) {
                EXPECT_NEAR(top[5], 30, 8) << topDown;
                EXPECT_NEAR(bottom[5], 220, 8) << topDown;
            } else {
                EXPECT_GT(top[5 * 3 + 2], 200) << topDown; // red on top
                EXPECT_LT(top[5 * 3], 60) << topDown;
                EXPECT_GT(bottom[5 * 3], 200) << topDown; // blue below
                EXPECT_LT(bottom[5 * 3 + 2], 60) << topDown;
            }
        }
    }
}

std::string Text(const codecs::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Rows of a noisy page, so that a row out of place changes the stream.
std::vector<std::vector<uint8_t>> NoisyRows(int width, int height, int bits) {
    std::vector<std::vector<uint8_t>> rows;
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4; // any depth a file may have
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row(stride, 0xEE); // padding, which must be ignored
        for (size_t x = 0; x < static_cast<size_t>(width) * bits / 8; ++x)
            row[x] = static_cast<uint8_t>((x * 7 + y * 13) ^ (x * y) ^ (y << 3));
        rows.push_back(row);
    }
    return rows;
}

// Bitmaps compressed a strip at a time straight from the file give the very
// stream the reader's image does, across strip boundaries and padding.
TEST(PlainBitmapTest, StripsGiveTheStreamOfTheWholeImage) {
    // 2000 colour pixels make rows of 6000 bytes: strips of a few dozen rows
    // and a short last strip. 10 pixels have padding in every row.
    const struct {
        int width, height;
    } sizes[] = {{2000, 100}, {10, 7}, {1, 1}};
    test_support::ScratchFolder scratch("plain_bitmap_test");
    for (const auto& size : sizes) {
        for (int bits : {8, 24}) {
            for (bool topDown : {false, true}) {
                const codecs::Bytes bytes = Bitmap(size.width, bits, NoisyRows(size.width, size.height, bits), topDown);
                const std::string path = scratch.Write("page.bmp", Text(bytes));
                ImageHolder loaded{codecs::ReadBmp(bytes)};
                ASSERT_NE(loaded.image, nullptr);
                PageImage expected, page;
                ASSERT_TRUE(EncodePageImage(loaded.image, 75, expected));
                ASSERT_EQ(EncodePlainBitmap(path.c_str(), 75, page), PlainBitmap::kEncoded)
                    << size.width << " " << bits << " " << topDown;
                EXPECT_EQ(page.data, expected.data) << size.width << " " << bits << " " << topDown;
                EXPECT_EQ(page.width, size.width);
                EXPECT_EQ(page.height, size.height);
                EXPECT_EQ(page.resolution, 300);
                EXPECT_EQ(page.colour, expected.colour);
            }
        }
    }
}

// Anything but a plain colour bitmap or a gray one whose every index is its
// own gray is left to the reader; a damaged bitmap is never read past its end.
TEST(PlainBitmapTest, OtherFilesAreLeftToTheReader) {
    codecs::Bytes inverted = Bitmap(8, 8, NoisyRows(8, 4, 8), false);
    for (int i = 0; i < 256; ++i)
        inverted[54 + i * 4] = inverted[55 + i * 4] = inverted[56 + i * 4] = static_cast<uint8_t>(255 - i);
    codecs::Bytes truncated = Bitmap(100, 24, NoisyRows(100, 50, 24), false);
    truncated.resize(truncated.size() - 1);
    codecs::Bytes shortHeader = Bitmap(8, 24, NoisyRows(8, 2, 24), false);
    shortHeader.resize(30);
    const struct {
        const char* what;
        codecs::Bytes bytes;
    } cases[] = {
        {"black and white", Bitmap(16, 1, {{0x0F, 0xF0, 0, 0}}, false)},
        {"gray palette not in order", inverted},
        {"32-bit", Bitmap(4, 32, NoisyRows(4, 3, 32), false)},
        {"rows cut short", truncated},
        {"headers cut short", shortHeader},
        {"not a bitmap", codecs::Bytes{'G', 'I', 'F', '8', '9', 'a'}},
        {"empty", codecs::Bytes{}},
    };
    test_support::ScratchFolder scratch("plain_bitmap_test");
    for (const auto& c : cases) {
        const std::string path = scratch.Write("page.bmp", Text(c.bytes));
        PageImage page;
        EXPECT_EQ(EncodePlainBitmap(path.c_str(), 75, page), PlainBitmap::kNotPlain) << c.what;
    }
    PageImage page;
    EXPECT_EQ(EncodePlainBitmap("Z:\\no such folder\\page.bmp", 75, page), PlainBitmap::kNotPlain);
}

TEST(PageImageTest, JpegQualityIsClampedAndChangesTheStream) {
    ImageHolder image{image_store::Create(64, 64, 24, 200)};
    ASSERT_NE(image.image, nullptr);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64 * 3; ++x)
            image_store::Row(image.image, y)[x] = static_cast<uint8_t>((x * 7 + y * 13) ^ (x * y));
    auto size = [&](int quality) {
        PageImage page;
        EXPECT_TRUE(EncodePageImage(image.image, quality, page));
        return page.data.size();
    };
    EXPECT_EQ(size(-20), size(1));
    EXPECT_EQ(size(0), size(1));
    EXPECT_EQ(size(500), size(100));
    EXPECT_LT(size(10), size(90));
}

TEST(ImagePdfTest, PageTreeNamesEveryPageAndTheTableFindsThem) {
    std::string file;
    ImagePdf pdf(Into(file), 2);
    ASSERT_TRUE(pdf.Begin());
    PageImage first;
    first.width = 850, first.height = 1100, first.resolution = 300,
    first.colour = PageColour::kBlackWhite;
    first.data = {1, 2, 3};
    PageImage second;
    second.width = 1654, second.height = 2339, second.resolution = 200,
    second.colour = PageColour::kGray;
    second.data = {0xFF, 0xD8};
    ASSERT_TRUE(pdf.AddPage(first));
    EXPECT_FALSE(pdf.Finish()); // one page short: no trailer
    ASSERT_TRUE(pdf.AddPage(second));
    EXPECT_FALSE(pdf.AddPage(second)); // more pages than announced
    ASSERT_TRUE(pdf.Finish());

    EXPECT_NE(file.find("<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>"), std::string::npos);
    EXPECT_NE(file.find("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 204 264]"),
              std::string::npos);
    EXPECT_NE(file.find("6 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.44 842.04]"),
              std::string::npos);
    EXPECT_NE(file.find("q 595.44 0 0 842.04 0 0 cm /Im0 Do Q"), std::string::npos);
    EXPECT_NE(file.find("/Width 850 /Height 1100 /ColorSpace /DeviceGray /BitsPerComponent 1 "
                        "/Filter /FlateDecode"),
              std::string::npos);
    EXPECT_NE(file.find("/Width 1654 /Height 2339 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                        "/Filter /DCTDecode"),
              std::string::npos);
    const std::vector<size_t> offsets = XrefOffsets(file);
    ASSERT_EQ(offsets.size(), 8u);
    for (int number = 1; number <= 8; ++number)
        EXPECT_EQ(file.compare(offsets[number - 1], std::to_string(number).size() + 7,
                               std::to_string(number) + " 0 obj\n"),
                  0)
            << number;
}

} // namespace

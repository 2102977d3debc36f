// The Image Library through its entry point and slots, as the programs call it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "family/image_library/tests/image_library_client.h"
#include "test_support/scratch.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ImageLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.Load()) << "ImageLib.dll or IL_GetFunctionTable missing";
    }
    ImageRecord* Page(int bits, int w = 320, int h = 400, int dpi = 150) {
        ImageRecord* image = lib.Create(w, h, bits, dpi);
        if (image)
            DrawSamplePage(image);
        return image;
    }

    ImageLibraryClient lib;
    test_support::ScratchFolder scratch{"imagelib_test"};
    std::string folder = scratch.Slash();
};

TEST_F(ImageLibraryTest, VersionCheckAcceptsTwoThree) {
    const uint16_t expected[4] = {2, 3, 0, 0};
    const uint16_t newer[4] = {3, 0, 0, 0};
    EXPECT_EQ(lib.VersionCheck(expected), 0);
    EXPECT_NE(lib.VersionCheck(newer), 0);
    EXPECT_NE(lib.VersionCheck(nullptr), 0);
    lib.Slot<ImageTerminateFn>(image_slot::kTerminate)();
}

TEST_F(ImageLibraryTest, CreateFillsRecordAndHeader) {
    for (int bits : {1, 8, 24}) {
        ImageRecord* image = lib.Create(101, 50, bits, 300);
        ASSERT_NE(image, nullptr) << bits;
        const ImageHeader* h = image->header;
        const auto* words = reinterpret_cast<const int32_t*>(h);
        EXPECT_EQ(words[1], 101); // byte offset 4: width
        EXPECT_EQ(words[3], 300); // byte offset 12: resolution
        EXPECT_EQ(h->height, 50);
        EXPECT_EQ(h->bitsPerPixel, bits);
        EXPECT_EQ(h->stride % 4, 0);
        EXPECT_GE(h->stride * 8, 101 * bits);
        EXPECT_EQ(image->flags, 0u);
        EXPECT_EQ(image->signature, kImageSignature);
        lib.Release(image);
    }
}

TEST_F(ImageLibraryTest, CreateRefusesImpossibleImages) {
    EXPECT_EQ(lib.Create(0, 10, 8, 200), nullptr);
    EXPECT_EQ(lib.Create(10, -1, 8, 200), nullptr);
    EXPECT_EQ(lib.Create(10, 10, 4, 200), nullptr);
    EXPECT_EQ(lib.Create(10, 10, 32, 200), nullptr);
    EXPECT_EQ(lib.Create(10, 10, 8, 0), nullptr);
    EXPECT_EQ(lib.Create(60000, 60000, 24, 200), nullptr); // 10 GB
    EXPECT_EQ(lib.Create(0x7fffffff, 2, 24, 200), nullptr);
    lib.Release(nullptr); // harmless
}

TEST_F(ImageLibraryTest, EachFormatRoundTripsThroughLoad) {
    struct Case { int format; const char* ext; int bits; int loadedBits; bool lossless; int quality = 75; };
    const Case cases[] = {
        {kFormatBmp, "bmp", 1, 1, true},   {kFormatBmp, "bmp", 8, 8, true},   {kFormatBmp, "bmp", 24, 24, true},
        {kFormatPng, "png", 1, 1, true},   {kFormatPng, "png", 8, 8, true},   {kFormatPng, "png", 24, 24, true},
        {kFormatTiff, "tif", 1, 1, true},  {kFormatTiff, "tif", 8, 8, false}, {kFormatTiff, "tif", 24, 24, false},
        {kFormatJpeg, "jpg", 1, 8, false}, {kFormatJpeg, "jpg", 8, 8, false}, {kFormatJpeg, "jpg", 24, 24, false},
        // Uncompressed (-1) and LZW (100) TIFF: colour comes back byte for byte.
        {kFormatTiff, "tif", 24, 24, true, -1}, {kFormatTiff, "tif", 24, 24, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " " + std::to_string(c.bits) + " quality " + std::to_string(c.quality));
        ImageRecord* image = Page(c.bits, 203, 97, 240);
        std::string path = folder + "page" + std::to_string(c.bits) + "q" + std::to_string(c.quality) + "." + c.ext;
        ASSERT_EQ(lib.Save(path.c_str(), c.format, 0, c.quality, image), 0);
        ImageRecord* loaded = lib.LoadImage(path.c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->header->width, 203);
        EXPECT_EQ(loaded->header->height, 97);
        EXPECT_EQ(loaded->header->bitsPerPixel, c.loadedBits);
        EXPECT_EQ(loaded->header->resolution, 240);
        if (c.lossless) {
            const size_t rowBytes = (203 * c.bits + 7) / 8;
            for (int y = 0; y < 97; ++y) {
                const uint8_t* a = image->pixels + y * image->header->stride;
                const uint8_t* b = loaded->pixels + y * loaded->header->stride;
                ASSERT_EQ(0, memcmp(a, b, rowBytes - (c.bits == 1 ? 1 : 0))) << "row " << y;
            }
        }
        lib.Release(loaded);
        lib.Release(image);
    }
}

// Each row of a page its own: rows swapped, dropped or repeated show.
void FillRowsDistinctly(ImageRecord* image, int seed) {
    const ImageHeader& h = *image->header;
    const size_t rowBytes = (static_cast<size_t>(h.width) * h.bitsPerPixel + 7) / 8;
    for (int y = 0; y < h.height; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            image->pixels[static_cast<size_t>(y) * h.stride + i] = static_cast<uint8_t>(y * 7 + i * 13 + seed);
}

bool SameRows(const ImageRecord* a, const ImageRecord* b) {
    const ImageHeader& h = *a->header;
    if (h.width != b->header->width || h.height != b->header->height || h.bitsPerPixel != b->header->bitsPerPixel)
        return false;
    const size_t rowBytes = (static_cast<size_t>(h.width) * h.bitsPerPixel + 7) / 8;
    for (int y = 0; y < h.height; ++y)
        if (memcmp(a->pixels + static_cast<size_t>(y) * h.stride, b->pixels + static_cast<size_t>(y) * b->header->stride,
                   rowBytes) != 0)
            return false;
    return true;
}

// Bitmaps are written in chunks of rows and pages reuse released memory: a
// page larger than a chunk, with a last chunk cut short, comes back row for
// row, and pages loaded one after another or side by side keep their own pixels.
TEST_F(ImageLibraryTest, BitmapPagesComeBackRowForRowWhateverWasLoadedBefore) {
    struct Case { int bits; int width; int height; };
    const Case cases[] = {{24, 1201, 811}, {8, 2999, 701}, {24, 17, 5}, {8, 1654, 2339}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits " + std::to_string(c.width) + "x" + std::to_string(c.height));
        ImageRecord* first = lib.Create(c.width, c.height, c.bits, 200);
        ImageRecord* second = lib.Create(c.width, c.height, c.bits, 200);
        ASSERT_TRUE(first && second);
        FillRowsDistinctly(first, 1);
        FillRowsDistinctly(second, 2);
        const std::string a = folder + "first.bmp", b = folder + "second.bmp";
        ASSERT_EQ(lib.Save(a.c_str(), kFormatBmp, 0, 75, first), 0);
        ASSERT_EQ(lib.Save(b.c_str(), kFormatBmp, 0, 75, second), 0);
        // One after the other: the second load may take the first's memory.
        ImageRecord* loaded = lib.LoadImage(a.c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(SameRows(loaded, first));
        lib.Release(loaded);
        loaded = lib.LoadImage(b.c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(SameRows(loaded, second));
        // Side by side: two live pages never share memory.
        ImageRecord* again = lib.LoadImage(a.c_str());
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again->pixels, loaded->pixels);
        EXPECT_TRUE(SameRows(again, first));
        EXPECT_TRUE(SameRows(loaded, second));
        lib.Release(again);
        lib.Release(loaded);
        lib.Release(second);
        lib.Release(first);
    }
}

// PNG pages are deflated in strips, as many as the machine's processors
// warrant for pages this large: pages whose heights no strip count divides,
// pages of one or a few rows and widths that are no multiple of 4 (or of 8,
// at 1 bit) come back pixel for pixel.
TEST_F(ImageLibraryTest, PngPagesComeBackPixelForPixelWhateverTheirShape) {
    struct Case { int bits; int width; int height; };
    const Case cases[] = {{24, 1654, 2339}, {8, 1654, 2339}, {1, 2481, 3508}, {24, 203, 1}, {8, 1, 1},
                          {1, 13, 2},       {24, 1, 7},      {8, 1001, 3},    {1, 5, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits " + std::to_string(c.width) + "x" + std::to_string(c.height));
        ImageRecord* image = lib.Create(c.width, c.height, c.bits, 200);
        ASSERT_NE(image, nullptr);
        DrawSamplePage(image, c.width);
        DrawPhoto(image, c.height);
        const std::string path = folder + "shape.png";
        ASSERT_EQ(lib.Save(path.c_str(), kFormatPng, 0, 75, image), 0);
        ImageRecord* loaded = lib.LoadImage(path.c_str());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->header->resolution, 200);
        EXPECT_TRUE(SameRows(loaded, image));
        lib.Release(loaded);
        lib.Release(image);
    }
}

TEST_F(ImageLibraryTest, ANewPageIsWhiteAlsoInMemoryAnEarlierPageUsed) {
    for (int bits : {1, 8, 24}) {
        SCOPED_TRACE(bits);
        ImageRecord* used = lib.Create(640, 480, bits, 200);
        ASSERT_NE(used, nullptr);
        memset(used->pixels, bits == 1 ? 0xFF : 0x00, static_cast<size_t>(used->header->stride) * 480);
        lib.Release(used);
        ImageRecord* fresh = lib.Create(640, 480, bits, 200);
        ASSERT_NE(fresh, nullptr);
        const size_t bytes = static_cast<size_t>(fresh->header->stride) * 480;
        const uint8_t white = bits == 1 ? 0x00 : 0xFF;
        size_t dark = 0;
        for (size_t i = 0; i < bytes; ++i)
            dark += fresh->pixels[i] != white;
        EXPECT_EQ(dark, 0u);
        lib.Release(fresh);
    }
}

TEST_F(ImageLibraryTest, JpegQualityChangesTheFile) {
    ImageRecord* image = Page(24, 600, 800);
    std::string low = folder + "low.jpg", high = folder + "high.jpg";
    ASSERT_EQ(lib.Save(low.c_str(), kFormatJpeg, 0, 10, image), 0);
    ASSERT_EQ(lib.Save(high.c_str(), kFormatJpeg, 0, 95, image), 0);
    EXPECT_LT(test_support::ReadBytes(low).size() * 2, test_support::ReadBytes(high).size());
    lib.Release(image);
}

TEST_F(ImageLibraryTest, AppendAddsPagesWithoutRewritingTheFile) {
    std::string path = folder + "multi.tif";
    std::string before;
    for (int page = 0; page < 3; ++page) {
        ImageRecord* image = Page(page == 1 ? 24 : 1);
        ASSERT_EQ(lib.Save(path.c_str(), kFormatTiff, 1, 75, image), 0) << page;
        lib.Release(image);
        std::string after = test_support::ReadBytes(path);
        ASSERT_GT(after.size(), before.size());
        // Only the previous directory's 4-byte link to the new one may change.
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        EXPECT_LE(changed, 4) << "page " << page;
        before = after;
    }
}

// A save over a larger file of the same name leaves exactly the new image:
// the same bytes as a save of it under a new name, with nothing of the old
// file's tail after them.
TEST_F(ImageLibraryTest, SaveWithoutAppendReplacesTheFile) {
    struct Case { int format; const char* ext; int bits; };
    const Case cases[] = {{kFormatBmp, "bmp", 24}, {kFormatBmp, "bmp", 1}, {kFormatJpeg, "jpg", 24},
                          {kFormatPng, "png", 8},  {kFormatTiff, "tif", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " " + std::to_string(c.bits));
        ImageRecord* large = Page(c.bits, 640, 800);
        ImageRecord* small = Page(c.bits, 64, 48);
        const std::string path = folder + "replaced." + c.ext;
        const std::string fresh = folder + "fresh." + c.ext;
        ASSERT_EQ(lib.Save(path.c_str(), c.format, 0, 75, large), 0);
        const size_t largeSize = test_support::ReadBytes(path).size();
        ASSERT_EQ(lib.Save(path.c_str(), c.format, 0, 75, small), 0);
        ASSERT_EQ(lib.Save(fresh.c_str(), c.format, 0, 75, small), 0);
        const std::string replaced = test_support::ReadBytes(path), expected = test_support::ReadBytes(fresh);
        ASSERT_LT(expected.size(), largeSize);
        EXPECT_EQ(replaced.size(), expected.size());
        EXPECT_TRUE(replaced == expected) << "the replaced file is not what a save under a new name writes";
        lib.Release(large);
        lib.Release(small);
    }
}

TEST_F(ImageLibraryTest, FailuresReportAndLeaveNoFile) {
    ImageRecord* image = Page(8);
    std::string missing = folder + "no such folder\\page.bmp";
    EXPECT_EQ(lib.Save(missing.c_str(), kFormatBmp, 0, 75, image), image_save::kSaveCannotCreate);
    EXPECT_FALSE(Exists(missing));

    std::string longPath = folder + std::string(300 - folder.size(), 'a') + ".bmp";
    EXPECT_EQ(lib.Save(longPath.c_str(), kFormatBmp, 0, 75, image), image_save::kSaveBadArgument);
    EXPECT_EQ(lib.Save(nullptr, kFormatBmp, 0, 75, image), image_save::kSaveBadArgument);

    std::string path = folder + "x.bmp";
    EXPECT_EQ(lib.Save(path.c_str(), 7, 0, 75, image), image_save::kSaveBadArgument);
    EXPECT_EQ(lib.Slot<ImageSaveFn>(image_slot::kSave)(path.c_str(), kFormatBmp, nullptr, image, 0, 0),
              image_save::kSaveBadArgument);

    // A record this library did not make.
    ImageHeader header{sizeof(ImageHeader), 10, 10, 200, 8, 12};
    uint8_t pixels[120] = {};
    ImageRecord fake{&header, 0, pixels, kImageSignature};
    EXPECT_EQ(lib.Save(path.c_str(), kFormatBmp, 0, 75, &fake), image_save::kSaveBadImage);
    EXPECT_EQ(lib.Save(path.c_str(), kFormatBmp, 0, 75, nullptr), image_save::kSaveBadImage);
    lib.Release(&fake); // ignored

    image->flags |= kImageFlagUnsaveable;
    EXPECT_EQ(lib.Save(path.c_str(), kFormatPng, 0, 75, image), image_save::kSaveRefused);
    EXPECT_FALSE(Exists(path));
    image->flags &= ~kImageFlagUnsaveable;

    // A save into a name that is a folder fails and the folder stays.
    std::string folderName = scratch.MakeFolder("sub");
    EXPECT_NE(lib.Save(folderName.c_str(), kFormatJpeg, 0, 75, image), 0);

    // Appending to a file that is not a TIFF leaves it as it was.
    const std::string text = scratch.Write("notes.tif", "not a tiff");
    EXPECT_EQ(lib.Save(text.c_str(), kFormatTiff, 1, 75, image), image_save::kSaveNotAppendable);
    EXPECT_EQ(test_support::ReadBytes(text).size(), 10u);
    DeleteFileA(text.c_str());

    // Nothing but the test's own files is left: no temporary files.
    for (const std::string& name : scratch.Names())
        EXPECT_FALSE(name.size() >= 4 && _stricmp(name.c_str() + name.size() - 4, ".tmp") == 0)
            << name;
    lib.Release(image);
}

namespace {
// The file's identity on its volume: a file written in place keeps it, one
// renamed over it does not.
uint64_t FileIndex(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return known ? (uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
}
} // namespace

// An existing empty file (a PDF job's temporary page, made empty and marked
// temporary by the job) is written in place: the same file afterwards, byte
// for byte what a new file of the image holds, and no other file made. A save
// that cannot open it leaves it as it was; a file that is not empty is still
// replaced through a new one.
TEST_F(ImageLibraryTest, AnEmptyFileIsWrittenInPlace) {
    const struct {
        int format;
        int bits;
        const char* name;
    } cases[] = {{kFormatBmp, 1, "kept.bmp"}, {kFormatBmp, 8, "kept.bmp"}, {kFormatBmp, 24, "kept.bmp"},
                 {kFormatJpeg, 24, "kept.jpg"}, {kFormatPng, 8, "kept.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bits) + " bits");
        ImageRecord* image = lib.Create(1654, 2339, c.bits, 200);
        ASSERT_NE(image, nullptr);
        FillRowsDistinctly(image, c.bits);
        const std::string plain = folder + "plain." + (strchr(c.name, '.') + 1), kept = folder + c.name;
        ASSERT_EQ(lib.Save(plain.c_str(), c.format, 0, 75, image), 0);
        CloseHandle(CreateFileA(kept.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
        const uint64_t index = FileIndex(kept);
        ASSERT_NE(index, 0u);

        // Held open without sharing: the save fails and the file stays empty.
        HANDLE busy = CreateFileA(kept.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(busy, INVALID_HANDLE_VALUE);
        EXPECT_NE(lib.Save(kept.c_str(), c.format, 0, 75, image), 0);
        CloseHandle(busy);
        EXPECT_TRUE(test_support::ReadBytes(kept).empty());

        ASSERT_EQ(lib.Save(kept.c_str(), c.format, 0, 75, image), 0);
        EXPECT_EQ(FileIndex(kept), index);
        EXPECT_TRUE(test_support::ReadBytes(kept) == test_support::ReadBytes(plain));
        for (const std::string& name : scratch.Names())
            EXPECT_TRUE(name == "plain" + plain.substr(plain.size() - 4) || name == c.name) << name;

        // Saved again, now over a file that has the page: a new file.
        ASSERT_EQ(lib.Save(kept.c_str(), c.format, 0, 75, image), 0);
        EXPECT_NE(FileIndex(kept), index);
        EXPECT_TRUE(test_support::ReadBytes(kept) == test_support::ReadBytes(plain));
        DeleteFileA(plain.c_str());
        DeleteFileA(kept.c_str());
        lib.Release(image);
    }
}

TEST_F(ImageLibraryTest, LoadRejectsWhatIsNoImage) {
    EXPECT_EQ(lib.LoadImage((folder + "missing.png").c_str()), nullptr);
    EXPECT_EQ(lib.LoadImage(nullptr), nullptr);
    EXPECT_EQ(lib.LoadImage(""), nullptr);
    EXPECT_EQ(lib.LoadImage(scratch.Write("text.bmp", "hello, this is no picture").c_str()),
              nullptr);
    // A bitmap cut short.
    ImageRecord* image = Page(24);
    std::string bmp = folder + "cut.bmp";
    ASSERT_EQ(lib.Save(bmp.c_str(), kFormatBmp, 0, 75, image), 0);
    scratch.Write("cut.bmp", test_support::ReadBytes(bmp).substr(0, 2000));
    EXPECT_EQ(lib.LoadImage(bmp.c_str()), nullptr);
    lib.Release(image);
}

// Where a JPEG's frame header (SOF0) states height and width.
size_t FrameSizeAt(const std::string& jpeg) {
    for (size_t i = 2; i + 9 < jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF)
            return 0;
        const unsigned char marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (marker == 0xC0)
            return i + 5;
        i += 2 + (static_cast<unsigned char>(jpeg[i + 2]) << 8 | static_cast<unsigned char>(jpeg[i + 3]));
    }
    return 0;
}

TEST_F(ImageLibraryTest, LoadRefusesAJpegClaimingMoreThanItsDataHolds) {
    ImageRecord* image = Page(8, 64, 64);
    std::string path = folder + "small.jpg";
    ASSERT_EQ(lib.Save(path.c_str(), kFormatJpeg, 0, 75, image), 0);
    lib.Release(image);
    std::string jpeg = test_support::ReadBytes(path);
    size_t at = FrameSizeAt(jpeg);
    ASSERT_NE(at, 0u);
    ImageRecord* loaded = lib.LoadImage(path.c_str());
    ASSERT_NE(loaded, nullptr); // the file as written loads
    lib.Release(loaded);
    // 17000 x 17000 pixels from a few hundred bytes: no Huffman-coded file holds that.
    jpeg[at] = jpeg[at + 2] = static_cast<char>(17000 >> 8);
    jpeg[at + 1] = jpeg[at + 3] = static_cast<char>(17000 & 0xFF);
    EXPECT_EQ(lib.LoadImage(scratch.Write("claims-too-much.jpg", jpeg).c_str()), nullptr);
}

TEST_F(ImageLibraryTest, LoadRefusesABitmapWhoseHeaderSizeWouldWrapRound) {
    ImageRecord* image = Page(8, 16, 16);
    std::string path = folder + "small.bmp";
    ASSERT_EQ(lib.Save(path.c_str(), kFormatBmp, 0, 75, image), 0);
    lib.Release(image);
    std::string bmp = test_support::ReadBytes(path);
    // An info header size of 0xFFFFFFF5: 14 more is 3 in 32 bits.
    bmp[14] = static_cast<char>(0xF5);
    bmp[15] = bmp[16] = bmp[17] = static_cast<char>(0xFF);
    EXPECT_EQ(lib.LoadImage(scratch.Write("wrapping-header.bmp", bmp).c_str()), nullptr);
}

} // namespace

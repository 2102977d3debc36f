// HDib on small bitmaps made here: what loads, what is refused, what a paint shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "install/controls/hdib.h"
#include "test_support/scratch.h"

namespace {
// What MakeBitmap is to write. The defaults give a 4 x 3 bottom-up image of 24 bits without a
// colour table, so a case sets just the fields it is about; a negative height means top-down rows.
struct BitmapSpec {
    int width = 4;
    int height = 3;
    int bits = 24;
    unsigned colorsUsed = 0;
    unsigned infoSize = 40;
    unsigned compression = BI_RGB;
    int tableEntries = -1; // entries written; -1: what the bit count needs
};

// Both writers store the low byte first, as the bitmap format does, and overwrite bytes that must
// already exist in the string.
void Put16(std::string& s, size_t at, unsigned v) {
    s[at] = char(v & 0xff);
    s[at + 1] = char((v >> 8) & 0xff);
}
void Put32(std::string& s, size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = char((v >> (8 * i)) & 0xff);
}

// A valid bitmap file: the pixels of a 24-bit image are pure red (bottom
// row) and blue (the others); a paletted image has palette entry i = (i, 2i, 3i)
// and every pixel uses entry 1.
std::string MakeBitmap(const BitmapSpec& spec) {
    // An explicit count wins, even 0, which leaves out a table the header calls for. Otherwise
    // images of up to 8 bits get colorsUsed entries or, when that is 0, as many as the bit count
    // can address: 256 for 8 bits.
    int entries = spec.tableEntries >= 0 ? spec.tableEntries
                  : spec.bits <= 8    ? static_cast<int>(spec.colorsUsed ? spec.colorsUsed : 1u << spec.bits)
                                      : 0;
    int rows = spec.height < 0 ? -spec.height : spec.height;
    // Rows are padded to whole 32-bit words: 4 pixels of 24 bits take 12 bytes, while 6 pixels are
    // 18 bytes and take 20.
    int stride = ((spec.width * spec.bits + 31) / 32) * 4;
    // The file header takes 14 bytes and the info header follows, so the default file is 14 + 40 +
    // 3 * 12 = 90 bytes long.
    size_t tableAt = 14 + spec.infoSize;
    size_t bitsAt = tableAt + entries * 4;
    std::string file(bitsAt + size_t(stride) * rows, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<unsigned>(file.size()));
    Put32(file, 10, static_cast<unsigned>(bitsAt));
    Put32(file, 14, spec.infoSize);
    Put32(file, 18, static_cast<unsigned>(spec.width));
    // A negative height is stored in two's complement: -3 becomes the bytes FD FF FF FF.
    Put32(file, 22, static_cast<unsigned>(spec.height));
    Put16(file, 26, 1);
    Put16(file, 28, spec.bits);
    Put32(file, 30, spec.compression);
    Put32(file, 46, spec.colorsUsed);
    for (int i = 0; i < entries; ++i) {
        // The order is that of RGBQUAD, and its fourth byte keeps the zero it was created with.
        // From entry 86 on, three times the index no longer fits a byte and wraps.
        file[tableAt + 4 * i] = char(3 * i);     // blue
        file[tableAt + 4 * i + 1] = char(2 * i); // green
        file[tableAt + 4 * i + 2] = char(i);     // red
    }
    for (int row = 0; row < rows; ++row) {
        size_t at = bitsAt + size_t(stride) * row;
        for (int x = 0; x < spec.width; ++x) {
            if (spec.bits == 24) {
                // Row 0 is the first one stored, which is the bottom of the picture when the
                // height is positive and the top when it is negative.
                bool red = row == 0;
                file[at + 3 * x] = char(red ? 0 : 255);
                file[at + 3 * x + 2] = char(red ? 255 : 0);
            } else if (spec.bits == 8) {
                file[at + x] = 1;
            } else if (spec.bits == 4) {
                // Two pixels share a byte, and each half holds entry 1; with 1 bit, eight pixels
                // share one, hence the 0xff below.
                file[at + x / 2] = char(0x11);
            } else if (spec.bits == 1) {
                file[at + x / 8] = char(0xff);
            }
        }
    }
    return file;
}

// A 32-bit top-down surface to paint into, read back pixel by pixel.
class Surface {
public:
    // Fills the surface with 0x123456, a colour that none of the images here paints, so an
    // untouched pixel can be told from a painted one.
    Surface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info = {};
        // The negative height puts the top row first in memory, and rows of 32-bit pixels need no
        // padding, so pixel (x, y) lies at y * width + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_dc.reset(CreateCompatibleDC(nullptr));
        m_bitmap.reset(CreateDIBSection(m_dc.get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels),
                                        nullptr, 0));
        m_previous = SelectObject(m_dc.get(), m_bitmap.get());
        for (int i = 0; i < width * height; ++i)
            m_pixels[i] = 0x00123456;
    }
    // The members are destroyed after this body, the bitmap before the DC, and GDI does not delete
    // a bitmap that is still selected into a DC.
    ~Surface() { SelectObject(m_dc.get(), m_previous); }
    HDC Dc() const { return m_dc.get(); }
    // (r, g, b) as 0xRRGGBB.
    unsigned At(int x, int y) const {
        // GDI may hold drawing calls back in a batch; they must be carried out before the pixels
        // are read straight from memory.
        GdiFlush();
        return m_pixels[y * m_width + x] & 0xffffff;
    }
    bool Untouched() const {
        GdiFlush();
        for (int i = 0; i < m_width * m_height; ++i)
            if ((m_pixels[i] & 0xffffff) != 0x123456)
                return false;
        return true;
    }

private:
    int m_width, m_height;
    UniqueDC m_dc;
    UniqueGdiObject m_bitmap;
    HGDIOBJ m_previous = nullptr;
    unsigned* m_pixels = nullptr;
};

// The test framework makes a new fixture for each test, and with it a new folder object. What
// Write returns is passed to LoadFile as the path.
class HDibTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return m_folder.Write(name, bytes); }
    test_support::ScratchFolder m_folder{"hdib_test"};
};
} // namespace

TEST_F(HDibTest, A24BitFileLoadsWithoutPaletteAndPaintsStretched) {
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(Write("a.bmp", MakeBitmap({})).c_str()));
    EXPECT_EQ(dib.m_width, 4);
    EXPECT_EQ(dib.m_height, 3);
    EXPECT_EQ(dib.Palette(), nullptr);
    Surface surface(20, 20);
    // The rectangle covers x 2 to 9 and y 2 to 13. At four lines for each image row, the bottom
    // row fills y 10 to 13, where the sample at y 12 lies.
    dib.Draw(surface.Dc(), 2, 2, 8, 12); // twice as wide, four times as high
    EXPECT_EQ(surface.At(0, 0), 0x123456u) << "outside the rectangle";
    EXPECT_EQ(surface.At(5, 3), 0x0000ffu) << "the top rows are blue";
    EXPECT_EQ(surface.At(5, 12), 0xff0000u) << "the bottom row is red";
    EXPECT_EQ(surface.At(10, 8), 0x123456u) << "right of the rectangle";
}

// Both files store the same rows, red first; the sign of the height alone decides whether red
// shows at the bottom or at the top.
TEST_F(HDibTest, NaturalSizeAndTopDownImagesKeepTheirOrientation) {
    Surface surface(10, 10);
    HDib bottomUp, topDown;
    ASSERT_TRUE(bottomUp.LoadFile(Write("up.bmp", MakeBitmap({})).c_str()));
    BitmapSpec down;
    down.height = -3; // the first stored row is the top one: red on top
    ASSERT_TRUE(topDown.LoadFile(Write("down.bmp", MakeBitmap(down)).c_str()));
    // The height keeps its sign, so whoever needs a number of rows must take the absolute value.
    EXPECT_EQ(topDown.m_height, -3);
    bottomUp.Draw(surface.Dc());
    EXPECT_EQ(surface.At(0, 0), 0x0000ffu);
    EXPECT_EQ(surface.At(0, 2), 0xff0000u);
    EXPECT_EQ(surface.At(4, 0), 0x123456u);
    topDown.Draw(surface.Dc(), 5, 5);
    // Drawn at (5, 5), the image covers x 5 to 8 and y 5 to 7, so these two samples are its first
    // and last pixels.
    EXPECT_EQ(surface.At(5, 5), 0xff0000u);
    EXPECT_EQ(surface.At(8, 7), 0x0000ffu);
}

// A colorsUsed of 0 stands for the full palette of the bit count: 256, 16 and 2 entries for 8, 4
// and 1 bits. A count of 20 is taken as it is.
TEST_F(HDibTest, PalettesHaveTheColourCountOfTheHeader) {
    struct Case {
        int bits;
        unsigned colorsUsed;
        int entries;
    } cases[] = {{8, 0, 256}, {4, 0, 16}, {1, 0, 2}, {8, 20, 20}};
    for (const Case& c : cases) {
        BitmapSpec spec;
        spec.bits = c.bits;
        spec.colorsUsed = c.colorsUsed;
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(Write("p.bmp", MakeBitmap(spec)).c_str())) << c.bits << " bits";
        ASSERT_NE(dib.Palette(), nullptr);
        // Asked without a buffer, GetPaletteEntries returns how many entries the palette has.
        EXPECT_EQ(GetPaletteEntries(dib.Palette(), 0, 0, nullptr), UINT(c.entries)) << c.bits << " bits";
        // The file holds entry 1 as blue 3, green 2, red 1, while PALETTEENTRY begins with red;
        // three different values show a mix-up of the order.
        PALETTEENTRY second;
        ASSERT_EQ(GetPaletteEntries(dib.Palette(), 1, 1, &second), 1u);
        EXPECT_EQ(second.peRed, 1);
        EXPECT_EQ(second.peGreen, 2);
        EXPECT_EQ(second.peBlue, 3);
        Surface surface(4, 4);
        dib.Draw(surface.Dc());
        EXPECT_EQ(surface.At(1, 1), 0x010203u) << c.bits << " bits: every pixel is entry 1";
    }
    // ColorCount is asked for the same rule directly, with nothing but a header.
    BITMAPINFOHEADER info = {};
    info.biBitCount = 8;
    EXPECT_EQ(HDib::ColorCount(info), 256);
    info.biClrUsed = 20;
    EXPECT_EQ(HDib::ColorCount(info), 20);
}

// Each case is loaded into a fresh object, which must report failure, stay unloaded and paint
// nothing.
TEST_F(HDibTest, DamagedFilesAreRefused) {
    const std::string good = MakeBitmap({});
    // Copies the good file and replaces one 32-bit field: the file size at 2, the pixel offset at
    // 10, the info header's size at 14, width and height at 18 and 22, the compression at 30.
    auto with32 = [&](size_t at, unsigned value) {
        std::string s = good;
        Put32(s, at, value);
        return s;
    };
    // A row of 60000 pixels takes 180000 bytes, so 60000 rows would need 10.8 billion, more than a
    // 32-bit size can hold.
    BitmapSpec sixty;
    sixty.width = 60000;
    sixty.height = 1;
    std::string huge = MakeBitmap(sixty);
    Put32(huge, 22, 60000); // claims 60000 rows, holds one
    BitmapSpec rle;
    rle.bits = 8;
    rle.compression = BI_RLE8;
    std::string rleTooLong = MakeBitmap(rle);
    // Offset 34 is biSizeImage, the length of the run-length data; the whole file has just 1090
    // bytes.
    Put32(rleTooLong, 34, 100000);
    // A few bytes of runs claiming 524301 x 524295 pixels, which a paint would decode whole.
    std::string rleHuge = MakeBitmap(rle);
    Put32(rleHuge, 34, 16);
    Put32(rleHuge, 18, 524301);
    Put32(rleHuge, 22, 524295);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"size field one byte short", with32(2, static_cast<unsigned>(good.size() - 1))},
        {"size field one byte long", with32(2, static_cast<unsigned>(good.size() + 1))},
        {"size field zero", with32(2, 0)},
        {"not BM", [&] { std::string s = good; s[0] = 'X'; s[1] = 'Y'; return s; }()},
        {"shorter than the file header", good.substr(0, 10)},
        {"header only", [&] { std::string s = good.substr(0, 14); Put32(s, 2, 14); return s; }()},
        {"pixel offset past the end", with32(10, static_cast<unsigned>(good.size() + 100))},
        {"pixel offset leaves too few bytes", with32(10, static_cast<unsigned>(good.size() - 4))},
        {"info header size past the end", with32(14, 0x7fffffff)},
        {"info header size too small", with32(14, 12)},
        {"bit count unknown", [&] { std::string s = good; Put16(s, 28, 7); return s; }()},
        {"bit count larger than the pixels", [&] { std::string s = good; Put16(s, 28, 32); return s; }()},
        {"colour count past the end", [&] {
             // Offset 46 is biClrUsed. The count is far beyond the file's end and would read as -1
             // in a signed int.
             BitmapSpec spec; spec.bits = 8; spec.colorsUsed = 2;
             std::string s = MakeBitmap(spec); Put32(s, 46, 0xffffffff); return s; }()},
        {"paletted image without its table", [&] {
             // The header still calls for 256 entries, which are 1024 bytes, but the pixels follow
             // it at once.
             BitmapSpec spec; spec.bits = 8; spec.tableEntries = 0; return MakeBitmap(spec); }()},
        {"0 x 0", [&] { std::string s = with32(18, 0); Put32(s, 22, 0); return s; }()},
        {"width negative", with32(18, static_cast<unsigned>(-4))},
        {"60000 x 60000", huge},
        {"run-length size past the end", rleTooLong},
        {"run-length image of gigabytes", rleHuge},
        {"unknown compression", with32(30, 4)},
    };
    for (const Case& c : cases) {
        HDib dib;
        EXPECT_FALSE(dib.LoadFile(Write("bad.bmp", c.bytes).c_str())) << c.what;
        EXPECT_FALSE(dib.IsLoaded()) << c.what;
        Surface surface(4, 4);
        dib.Draw(surface.Dc());
        EXPECT_TRUE(surface.Untouched()) << c.what;
    }
}

// A file that is missing, empty or a folder leaves the object as it was, unlike damaged content,
// which empties it.
TEST_F(HDibTest, MissingAndEmptyFilesKeepTheEarlierImage) {
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(Write("a.bmp", MakeBitmap({})).c_str()));
    EXPECT_FALSE(dib.LoadFile(m_folder.File("missing.bmp").c_str()));
    EXPECT_FALSE(dib.LoadFile(Write("empty.bmp", "").c_str()));
    EXPECT_FALSE(dib.LoadFile(m_folder.Path().c_str())) << "a folder";
    ASSERT_TRUE(dib.IsLoaded());
    Surface surface(4, 4);
    dib.Draw(surface.Dc());
    EXPECT_EQ(surface.At(0, 2), 0xff0000u);
}

// A good image is loaded first, so that the test sees the refusal drop it and not an object that
// was empty all along.
TEST_F(HDibTest, ARefusedFileEmptiesTheObject) {
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(Write("a.bmp", MakeBitmap({})).c_str()));
    std::string bad = MakeBitmap({});
    bad[0] = 'X';
    EXPECT_FALSE(dib.LoadFile(Write("bad.bmp", bad).c_str()));
    EXPECT_FALSE(dib.IsLoaded());
    Surface surface(4, 4);
    dib.Draw(surface.Dc());
    EXPECT_TRUE(surface.Untouched());
}

TEST_F(HDibTest, AFreshObjectPaintsNothing) {
    HDib dib;
    Surface surface(4, 4);
    dib.Draw(surface.Dc(), 0, 0, 4, 4);
    EXPECT_TRUE(surface.Untouched());
}

// The first image has a palette and the second has none, so anything left over from the first
// would show.
TEST_F(HDibTest, ASecondFileReplacesTheFirst) {
    HDib dib;
    BitmapSpec paletted;
    paletted.bits = 8;
    ASSERT_TRUE(dib.LoadFile(Write("p.bmp", MakeBitmap(paletted)).c_str()));
    ASSERT_NE(dib.Palette(), nullptr);
    BitmapSpec wide;
    wide.width = 6;
    wide.height = 2;
    ASSERT_TRUE(dib.LoadFile(Write("a.bmp", MakeBitmap(wide)).c_str()));
    EXPECT_EQ(dib.Palette(), nullptr);
    EXPECT_EQ(dib.m_width, 6);
    EXPECT_EQ(dib.m_height, 2);
    Surface surface(8, 4);
    dib.Draw(surface.Dc());
    // In the 6 x 2 image x 5 is the last column and row 1 the bottom one; x 6 lies outside.
    EXPECT_EQ(surface.At(5, 1), 0xff0000u);
    EXPECT_EQ(surface.At(5, 0), 0x0000ffu);
    EXPECT_EQ(surface.At(6, 0), 0x123456u);
}

// The colour table starts at 14 + 124 = 138. Looked for at 54, behind a header of 40 bytes, entry
// 1 would be read from zero bytes and come out black.
TEST_F(HDibTest, ALongerInfoHeaderIsFollowedByItsColourTable) {
    BitmapSpec spec;
    spec.bits = 8;
    spec.colorsUsed = 4;
    spec.infoSize = 124;
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(Write("v5.bmp", MakeBitmap(spec)).c_str()));
    PALETTEENTRY second;
    ASSERT_EQ(GetPaletteEntries(dib.Palette(), 1, 1, &second), 1u);
    EXPECT_EQ(second.peRed, 1);
    EXPECT_EQ(second.peBlue, 3);
}

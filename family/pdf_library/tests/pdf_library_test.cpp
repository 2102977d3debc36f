// PdfLib.dll through LoadLibrary and its table: version check, PDFs made from
// bitmap pages with progress, and the failures that must leave no file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"
#include "family/pdf_library/tests/pdf_library_client.h"
#include "test_support/process_memory.h"
#include "test_support/scratch.h"

namespace {

struct ProgressCall {
    int first, second, page;
    int32_t* state;
    bool operator==(const ProgressCall& o) const {
        return std::tie(first, second, page, state) == std::tie(o.first, o.second, o.page, o.state);
    }
};
std::vector<ProgressCall> g_calls;
// The call (counted from 1) that answers 0; 0: every call answers 1.
size_t g_stopAt = 0;

int RecordProgress(int first, int second, int page, int32_t* state) {
    g_calls.push_back({first, second, page, state});
    return g_calls.size() == g_stopAt ? 0 : 1;
}

class PdfLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib.Load());
        for (int bits : {1, 8, 24})
            pagePaths.push_back(WriteBitmap("page" + std::to_string(bits) + ".bmp", bits));
        g_calls.clear();
        g_stopAt = 0;
    }
    std::string WriteBitmap(const std::string& name, int bits) {
        ImageRecord* image = image_store::Create(120, 80, bits, 150);
        EXPECT_NE(image, nullptr);
        const std::string path = folder + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(file && codecs::WriteBmp(file, image));
        if (file)
            std::fclose(file);
        image_store::Release(image);
        return path;
    }

    PdfLibraryClient lib;
    test_support::ScratchFolder scratch{"pdflib_test"};
    std::string folder = scratch.Slash();
    std::vector<std::string> pagePaths;
};

TEST_F(PdfLibraryTest, VersionCheckAcceptsOneZero) {
    const struct {
        uint16_t version[4];
        bool compatible;
    } cases[] = {{{1, 0, 0, 0}, true},  {{1, 0, 3, 7}, true},  {{1, 1, 0, 0}, false},
                 {{2, 0, 0, 0}, false}, {{0, 9, 0, 0}, false}, {{0, 0, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(lib.VersionCheck(c.version) != 0, c.compatible)
            << c.version[0] << "." << c.version[1];
    EXPECT_EQ(lib.VersionCheck(nullptr), 0);
    lib.Close(); // keeps no state: harmless at any time
}

TEST_F(PdfLibraryTest, MakesOnePagePerRecordAndReportsProgress) {
    const std::vector<PdfPageRecord> pages = PageList(pagePaths);
    const std::string output = folder + "made.pdf";
    int32_t written = 0, state = 0;
    ASSERT_EQ(lib.MakePdf(3, pages.data(), output.c_str(), 75, &written, RecordProgress, &state),
              1);
    EXPECT_NE(written, 0);
    const std::string pdf = test_support::ReadBytes(output);
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
    // 120 x 80 pixels at 150 dpi: 57.6 x 38.4 points.
    EXPECT_NE(pdf.find("/MediaBox [0 0 57.6 38.4]"), std::string::npos);
    // Pages are compressed several at a time; the file still has them in list order.
    const size_t blackWhite = pdf.find("/DeviceGray /BitsPerComponent 1");
    const size_t gray = pdf.find("/DeviceGray /BitsPerComponent 8");
    const size_t colour = pdf.find("/DeviceRGB");
    EXPECT_LT(blackWhite, gray);
    EXPECT_LT(gray, colour);
    EXPECT_NE(colour, std::string::npos);
    const std::vector<ProgressCall> expected = {
        {3, 0, 1, &state}, {3, 1, 2, &state}, {3, 2, 3, &state}, {3, 3, 3, &state}};
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(scratch.Names(),
              (std::vector<std::string>{"made.pdf", "page1.bmp", "page24.bmp", "page8.bmp"}));

    // Without a progress callback or a flag word the PDF is made all the same,
    // and it replaces an existing file.
    g_calls.clear();
    ASSERT_EQ(lib.MakePdf(1, pages.data(), output.c_str(), 75, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_NE(test_support::ReadBytes(output).find("/Count 1"), std::string::npos);
}

// More pages than the library compresses at once, each of its own width, so
// the page boxes tell the order: every page lands in list order, and a page
// that cannot be read fails the PDF wherever it falls among the ones in hand.
TEST_F(PdfLibraryTest, ManyPagesKeepTheirOrderAndAMissingOneFailsThePdf) {
    std::vector<std::string> paths;
    for (int i = 0; i < 19; ++i) {
        ImageRecord* image = image_store::Create(30 + i, 20, i % 2 ? 24 : 8, 72);
        ASSERT_NE(image, nullptr);
        paths.push_back(folder + "many" + std::to_string(i) + ".bmp");
        std::FILE* file = std::fopen(paths.back().c_str(), "wb");
        ASSERT_TRUE(file && codecs::WriteBmp(file, image));
        std::fclose(file);
        image_store::Release(image);
    }
    const std::string output = folder + "many.pdf";
    int32_t state = 0;
    ASSERT_EQ(lib.MakePdf(19, PageList(paths).data(), output.c_str(), 75, nullptr, RecordProgress, &state), 1);
    const std::string pdf = test_support::ReadBytes(output);
    EXPECT_NE(pdf.find("/Count 19"), std::string::npos);
    size_t previous = 0;
    for (int i = 0; i < 19; ++i) {
        const size_t at = pdf.find("/MediaBox [0 0 " + std::to_string(30 + i) + " 20]");
        ASSERT_NE(at, std::string::npos) << i;
        EXPECT_GT(at, previous) << i;
        previous = at;
    }
    ASSERT_EQ(g_calls.size(), 20u);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(g_calls[i], (ProgressCall{19, i, i + 1, &state})) << i;

    for (int missing : {1, 9, 17}) {
        std::vector<std::string> gap = paths;
        gap[missing] = folder + "missing.bmp";
        int32_t written = 7;
        const std::string failed = folder + "gap.pdf";
        EXPECT_EQ(lib.MakePdf(19, PageList(gap).data(), failed.c_str(), 75, &written, nullptr, nullptr), 0)
            << missing;
        EXPECT_EQ(written, 0) << missing;
        EXPECT_EQ(GetFileAttributesA(failed.c_str()), INVALID_FILE_ATTRIBUTES) << missing;
    }
}

TEST_F(PdfLibraryTest, FailuresAnswerZeroAndLeaveNoFile) {
    const std::string output = folder + "out.pdf";
    const std::string existing = scratch.Write("existing.pdf", "earlier file");
    std::vector<PdfPageRecord> missingPage = PageList({pagePaths[0], folder + "missing.bmp"});
    std::vector<PdfPageRecord> missingFirst = PageList({folder + "missing.bmp", pagePaths[0], pagePaths[1]});
    std::vector<PdfPageRecord> missingLast = PageList({pagePaths[0], pagePaths[1], folder + "missing.bmp"});
    std::vector<PdfPageRecord> notAPage = PageList({folder + "existing.pdf"});
    std::vector<PdfPageRecord> wrongKind = PageList({pagePaths[0]});
    wrongKind[0].kind = 0;
    std::vector<PdfPageRecord> emptyPath = PageList({pagePaths[0], ""});
    const std::vector<PdfPageRecord> good = PageList(pagePaths);
    const std::string longName = folder + std::string(300, 'x') + ".pdf";
    const struct {
        const char* what;
        int count;
        const PdfPageRecord* pages;
        std::string output;
        bool nullOutput;
    } cases[] = {
        {"missing page file", 2, missingPage.data(), output, false},
        {"missing first page file", 3, missingFirst.data(), output, false},
        {"missing last page file", 3, missingLast.data(), output, false},
        {"page file that is no image", 1, notAPage.data(), output, false},
        {"missing page file over an existing PDF", 2, missingPage.data(), existing, false},
        {"record of another kind", 1, wrongKind.data(), output, false},
        {"record without a path", 2, emptyPath.data(), output, false},
        {"no pages", 0, good.data(), output, false},
        {"negative count", -1, good.data(), output, false},
        {"null list", 1, nullptr, output, false},
        {"null output", 1, good.data(), "", true},
        {"empty output", 1, good.data(), "", false},
        {"output in a missing folder", 1, good.data(), folder + "no such folder\\out.pdf", false},
        {"over-long output path", 1, good.data(), longName, false},
    };
    const std::vector<std::string> before = scratch.Names();
    for (const auto& c : cases) {
        int32_t written = 7, state = 0;
        EXPECT_EQ(lib.MakePdf(c.count, c.pages, c.nullOutput ? nullptr : c.output.c_str(), 75,
                              &written, RecordProgress, &state),
                  0)
            << c.what;
        EXPECT_EQ(written, 0) << c.what;
        EXPECT_EQ(scratch.Names(), before) << c.what;
    }
    EXPECT_EQ(test_support::ReadBytes(existing), "earlier file");
}

TEST_F(PdfLibraryTest, ProgressAnsweringZeroStopsWithoutAFile) {
    const std::vector<PdfPageRecord> pages = PageList(pagePaths);
    const std::string output = folder + "cancelled.pdf";
    // Before the first page, while the second is being compressed beside the
    // first, and before the last.
    for (size_t stopAt : {1u, 2u, 3u}) {
        g_calls.clear();
        g_stopAt = stopAt;
        int32_t written = 0, state = 0;
        EXPECT_EQ(lib.MakePdf(3, pages.data(), output.c_str(), 75, &written, RecordProgress, &state), 0)
            << stopAt;
        EXPECT_EQ(written, 0) << stopAt;
        EXPECT_EQ(g_calls.size(), stopAt);
        EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << stopAt;
    }
}

// A record whose texts fill their fields without a terminator, placed right
// before memory that cannot be read: reading past the field would crash.
TEST_F(PdfLibraryTest, UnterminatedRecordIsRefusedWithoutReadingPastIt) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t pageSize = system.dwPageSize;
    auto* block = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, 2 * pageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(block + pageSize, pageSize, PAGE_NOACCESS, &old));
    auto* record = reinterpret_cast<PdfPageRecord*>(block + pageSize - sizeof(PdfPageRecord));
    record->kind = kPdfPageKind;
    std::memset(record->pageNumber, '1', sizeof record->pageNumber);
    std::memset(record->path, 'a', sizeof record->path);
    int32_t written = 0;
    EXPECT_EQ(lib.MakePdf(1, record, (folder + "out.pdf").c_str(), 75, &written, nullptr, nullptr),
              0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(GetFileAttributesA((folder + "out.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
    VirtualFree(block, 0, MEM_RELEASE);
}

// The job engine loads the library for every PDF it joins during a scan (one
// for every "Pages2PDF" pages) and unloads it after: each round must give
// back what it took, or a long scan makes the job's process grow.
TEST_F(PdfLibraryTest, LoadedForEveryJoinLeavesNoMemoryBehind) {
    const std::vector<PdfPageRecord> pages = PageList(pagePaths);
    const std::string output = folder + "joined.pdf";
    const uint16_t version[4] = {1, 0, 0, 0};
    lib = PdfLibraryClient(); // each round below loads the library anew
    auto join = [&] {
        PdfLibraryClient round;
        ASSERT_TRUE(round.Load());
        ASSERT_NE(round.VersionCheck(version), 0);
        ASSERT_EQ(round.MakePdf(3, pages.data(), output.c_str(), 75, nullptr, nullptr, nullptr), 1);
        round.Close();
    };
    for (int i = 0; i < 8; ++i) // the process's own heaps settle
        join();
    const size_t before = test_support::CommittedPrivateBytes();
    for (int i = 0; i < 48; ++i)
        join();
    const size_t after = test_support::CommittedPrivateBytes();
    // A library whose C++ runtime keeps its reserve leaves 64 KB a round.
    EXPECT_LT(after > before ? after - before : 0, 1024u * 1024u);
}

} // namespace

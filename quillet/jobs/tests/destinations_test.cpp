// The upload's copy loop and the names of delivered files.
#include <set>
#include <string>

#include "job_fixture.h"
#include "quillet/jobs/ftp_upload.h"

namespace {
// A source of `blocks` blocks of `size` bytes whose read number `failAt`
// (1-based; 0: none) fails.
struct FakeFile {
    int blocks;
    DWORD size;
    int failAt;
    int reads = 0;
    bool Read(char* block, DWORD capacity, DWORD& read) {
        ++reads;
        if (reads == failAt)
            return false;
        read = reads <= blocks ? (size < capacity ? size : capacity) : 0;
        for (DWORD i = 0; i < read; ++i)
            block[i] = static_cast<char>('a' + reads);
        return true;
    }
};

TEST(CopyBlocks, OnlyAFileReadToItsEndCountsAsSent) {
    struct Case {
        const char* what;
        int blocks;
        int failReadAt;
        int failWriteAt;
        bool sent;
        DWORD written;
    } cases[] = {
        {"three blocks", 3, 0, 0, true, 30},
        {"an empty file", 0, 0, 0, true, 0},
        {"the first read fails", 3, 1, 0, false, 0},
        {"a read in the middle fails", 3, 2, 0, false, 10},
        {"the read after the last block fails", 3, 4, 0, false, 30},
        {"a write fails", 3, 0, 2, false, 10},
    };
    for (const Case& c : cases) {
        FakeFile file{c.blocks, 10, c.failReadAt};
        DWORD written = 0;
        int writes = 0;
        const bool sent = CopyBlocks([&](char* block, DWORD size, DWORD& read) { return file.Read(block, size, read); },
                                     [&](const char*, DWORD size) {
                                         if (++writes == c.failWriteAt)
                                             return false;
                                         written += size;
                                         return true;
                                     },
                                     64);
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
    }
}

using DeliveredNamesTest = JobFixture;

TEST_F(DeliveredNamesTest, TimeStampNamesOfOneClockTickDoNotRepeat) {
    const std::string folder = Folder("quillet-stamps");
    WriteJobFile("[1\\Folder]\n1=" + folder + "\n[1\\Color]\nFormat=2\n");
    ScanJob& job = MakeJob();
    ASSERT_EQ(job.LoadJobSettings("e-mail"), 1);
    std::set<std::string> names;
    // Far more names than the clock has ticks in this loop: every page
    // written must keep a name of its own.
    for (int page = 0; page < 200; ++page) {
        char buffer[MAX_PATH] = "";
        SYSTEMTIME now;
        GetLocalTime(&now);
        int counter = 0;
        ASSERT_EQ(job.BuildFileName(buffer, now, counter, false), 1);
        EXPECT_TRUE(names.insert(buffer).second) << buffer << " handed out twice";
        if (page % 2 == 0) // half the pages are written at once, half later
            CloseHandle(CreateFileA(buffer, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }
    const std::string any = *names.begin();
    EXPECT_EQ(any.substr(any.size() - 4), ".jpg");
}
} // namespace

// Which loaded module holds an address (what a library asks to find its own
// folder, whichever program loaded it), and when a file was last written.
#include <gtest/gtest.h>

#include "framework/paths.h"

#include <string>

namespace {

std::wstring Extended(const std::string& path) { return L"\\\\?\\" + std::wstring(path.begin(), path.end()); }

FILETIME HoursFromNow(int hours) {
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value = {{now.dwLowDateTime, now.dwHighDateTime}};
    value.QuadPart += static_cast<LONGLONG>(hours) * 3600 * 10000000LL;
    return {value.LowPart, value.HighPart};
}

// Another program may write a document under a name past the 260-character
// limit: its time is read all the same, and a folder or a missing file has none.
TEST(PathsTest, LastWrittenReadsFilesOfEveryLengthAndNothingElse) {
    char temp[MAX_PATH] = "";
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string base = std::string(temp) + "paths-test-" + std::to_string(GetCurrentProcessId());
    const std::string middle = base + "\\" + std::string(120, 'a');
    const std::string deep = middle + "\\" + std::string(120, 'b');
    const std::string shortFile = base + "\\short.txt";
    const std::string longFile = deep + "\\long.txt";
    ASSERT_GT(longFile.size(), static_cast<size_t>(MAX_PATH));
    for (const std::string& folder : {base, middle, deep})
        ASSERT_TRUE(CreateDirectoryW(Extended(folder).c_str(), nullptr)) << folder;
    for (const std::string& file : {shortFile, longFile}) {
        const HANDLE made = CreateFileW(Extended(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE) << file;
        DWORD written = 0;
        WriteFile(made, "x", 1, &written, nullptr);
        CloseHandle(made);
    }
    struct Case { std::string path; bool found; };
    const Case cases[] = {
        {shortFile, true}, {longFile, true}, {base, false}, {deep, false},
        {base + "\\missing.txt", false}, {deep + "\\missing.txt", false},
    };
    const FILETIME hourAgo = HoursFromNow(-1), inAnHour = HoursFromNow(1);
    for (const Case& c : cases) {
        FILETIME written = {};
        EXPECT_EQ(LastWritten(c.path.c_str(), written), c.found) << c.path;
        EXPECT_EQ(WrittenSince(c.path.c_str(), hourAgo), c.found) << c.path;
        EXPECT_FALSE(WrittenSince(c.path.c_str(), inAnHour)) << c.path;
    }
    for (const std::string& file : {shortFile, longFile})
        DeleteFileW(Extended(file).c_str());
    for (const std::string& folder : {deep, middle, base})
        RemoveDirectoryW(Extended(folder).c_str());
}

TEST(PathsTest, ModuleHoldingNamesTheModuleOfTheAddress) {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    const void* inKernel = reinterpret_cast<const void*>(GetProcAddress(kernel, "GetTickCount"));
    ASSERT_NE(inKernel, nullptr);
    static const int inProgram = 0;
    struct Case { const void* address; HMODULE module; };
    const Case cases[] = {
        {reinterpret_cast<const void*>(&ModuleHolding), GetModuleHandleA(nullptr)}, // linked into this program
        {&inProgram, GetModuleHandleA(nullptr)},
        {inKernel, kernel},
        {reinterpret_cast<const void*>(0x10), nullptr}, // no module there
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleHolding(c.address), c.module) << c.address;
}

} // namespace

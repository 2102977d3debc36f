// The library search without the current folder, in a process of its own (the
// change lasts for the process): a library planted in the current folder under
// a name the program loads by bare name is not loaded once the search is
// hardened, while the program's folder and full paths still serve. The choice
// between the platform's calls, where one is missing or refuses, on stand-ins.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/handles.h"
#include "framework/library_search.h"
#include "test_support/scratch.h"

namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\') + 1);
}

std::string LoadedFrom(HMODULE module) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

// What the stand-ins of the platform's calls were asked, and what they answer.
struct CallLog {
    static inline std::vector<std::string> calls;
    static inline BOOL defaultFoldersAnswer = TRUE, dllDirectoryAnswer = TRUE;
};

BOOL WINAPI FakeSetDefaultDllDirectories(DWORD flags) {
    CallLog::calls.push_back("default " + std::to_string(flags));
    return CallLog::defaultFoldersAnswer;
}

BOOL WINAPI FakeSetDllDirectory(LPCSTR folder) {
    CallLog::calls.push_back(folder ? "directory '" + std::string(folder) + "'" : "directory null");
    return CallLog::dllDirectoryAnswer;
}

TEST(LibrarySearchTest, TheStrictestCallThereIsTaken) {
    struct Case {
        const char* system;
        bool hasDefault;
        BOOL defaultAnswer;
        bool hasDirectory;
        BOOL directoryAnswer;
        LibrarySearch expected;
        std::vector<std::string> calls;
    };
    const std::string defaults = "default " + std::to_string(0x1000); // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
    const Case cases[] = {
        {"Windows 8 on, or 7 with the loader update", true, TRUE, true, TRUE, LibrarySearch::kDefaultFolders,
         {defaults}},
        {"Windows XP SP1 to 7 without the update", false, TRUE, true, TRUE, LibrarySearch::kNoDllDirectory,
         {"directory ''"}},
        {"the default folders refused", true, FALSE, true, TRUE, LibrarySearch::kNoDllDirectory,
         {defaults, "directory ''"}},
        {"before Windows XP SP1", false, TRUE, false, TRUE, LibrarySearch::kUnchanged, {}},
        {"both refused", true, FALSE, true, FALSE, LibrarySearch::kUnchanged, {defaults, "directory ''"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        CallLog::calls.clear();
        CallLog::defaultFoldersAnswer = c.defaultAnswer;
        CallLog::dllDirectoryAnswer = c.directoryAnswer;
        LibrarySearchCalls calls;
        if (c.hasDefault)
            calls.setDefaultDllDirectories = FakeSetDefaultDllDirectories;
        if (c.hasDirectory)
            calls.setDllDirectory = FakeSetDllDirectory;
        EXPECT_EQ(HardenLibrarySearch(calls), c.expected);
        EXPECT_EQ(CallLog::calls, c.calls);
    }
}

TEST(LibrarySearchTest, ThisSystemHasTheCallsLookedUp) {
    // Wine has both; their lookup is what the programs use.
    const LibrarySearchCalls calls = PlatformLibrarySearchCalls();
    EXPECT_NE(calls.setDefaultDllDirectories, nullptr);
    EXPECT_NE(calls.setDllDirectory, nullptr);
}

TEST(LibrarySearchTest, TheCurrentFolderIsNoLongerSearched) {
    test_support::ScratchFolder planted("library_search_test");
    // Any library of ours will do; it is planted under a name of its own.
    const std::string source = ProgramFolder() + "refusing_library.dll";
    const std::string plantedPath = planted.File("planted_probe.dll");
    ASSERT_TRUE(CopyFileA(source.c_str(), plantedPath.c_str(), FALSE)) << source;
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(planted.Path().c_str()));

    {
        // As every program starts: the current folder is searched.
        UniqueModule before(LoadLibraryA("planted_probe.dll"));
        ASSERT_TRUE(before) << "the system's own search does not take the current folder here";
        EXPECT_EQ(LoadedFrom(before.get()), plantedPath);
    }
    EXPECT_TRUE(RemoveCurrentFolderFromLibrarySearch());
    {
        UniqueModule after(LoadLibraryA("planted_probe.dll"));
        EXPECT_FALSE(after) << LoadedFrom(after.get());
        // The program's own folder still serves names without a path, and a
        // full path still loads from anywhere.
        UniqueModule own(LoadLibraryA("refusing_library.dll"));
        ASSERT_TRUE(own);
        EXPECT_EQ(LoadedFrom(own.get()), source);
        UniqueModule full(LoadLibraryA(plantedPath.c_str()));
        EXPECT_TRUE(full);
    }
    SetCurrentDirectoryA(previous);
}

} // namespace

#include "framework/late_library.h"

#include <gtest/gtest.h>
#include <commdlg.h>
#include <wincrypt.h>
#include <wininet.h>
#include <winspool.h>

#include "framework/handles.h"

// Each library is loaded by the first call that asks for one of its
// functions, not before: this test program imports none of them itself.
TEST(LateLibrary, LoadsEachLibraryOnItsFirstCall) {
    const struct {
        late_library::Library library;
        const char* module;
        const char* function;
    } cases[] = {{late_library::kWinInet, "wininet.dll", "InternetOpenA"},
                 {late_library::kCrypt32, "crypt32.dll", "CryptProtectData"},
                 {late_library::kSpooler, "winspool.drv", "EnumPrintersA"},
                 {late_library::kCommonDialogs, "comdlg32.dll", "GetSaveFileNameA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(GetModuleHandleA(c.module), nullptr);
        const FARPROC found = late_library::Find(c.library, c.function);
        ASSERT_NE(found, nullptr);
        const HMODULE loaded = GetModuleHandleA(c.module);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(found, GetProcAddress(loaded, c.function));
        // Asked again, the same library, not loaded twice.
        EXPECT_EQ(late_library::Find(c.library, c.function), found);
    }
}

TEST(LateLibrary, MissingFunctionsAndLibrariesAreNullWithTheirError) {
    SetLastError(0);
    EXPECT_EQ(late_library::Find(late_library::kWinInet, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    SetLastError(0);
    EXPECT_EQ(late_library::Find(late_library::kLibraryCount, "InternetOpenA"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The typed form calls the function as its declaration gives it.
TEST(LateLibrary, TypedFunctionsAreCalledAsDeclared) {
    const auto open = LATE_FUNCTION(kWinInet, InternetOpenA);
    ASSERT_NE(open, nullptr);
    UniqueInternet session(open("late library test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    EXPECT_TRUE(session);
    // Closed through the late-bound close: a second close of the handle fails.
    const HINTERNET handle = session.release();
    EXPECT_TRUE(CloseInternetHandle(handle));
    EXPECT_FALSE(CloseInternetHandle(handle));
}

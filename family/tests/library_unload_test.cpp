// The programs load the family's libraries and unload them again: a job loads
// the PDF library for every PDF it joins, the button manager a plug-in when a
// button's template changes. A library that leaves memory behind at each
// unload makes them grow with every round.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/handles.h"
#include "test_support/process_memory.h"

namespace {

// First loads may settle the process's own heaps. A library whose C++
// runtime keeps its reserve leaves 64 KB behind at every unload: 2 MB over
// the measured loads.
constexpr int kSettlingLoads = 4;
constexpr int kMeasuredLoads = 32;
constexpr size_t kAllowedGrowth = 1024 * 1024;

TEST(LibraryUnload, LoadingAndUnloadingLeavesNoMemoryBehind) {
    const char* const libraries[] = {"CommonLib.dll", "EdgeFill.dll", "EncryptPdf.dll", "ImageLib.dll",
                                     "PdfLib.dll",    "PrnDriver.dll", "Scan.dll",      "ScanAdvanced.dll",
                                     "TovMsg.dll",    "UtilFiling.dll", "UtilPdf.dll"};
    for (const char* name : libraries) {
        SCOPED_TRACE(name);
        for (int i = 0; i < kSettlingLoads; ++i)
            ASSERT_TRUE(UniqueModule(LoadLibraryA(name))) << GetLastError();
        const size_t before = test_support::CommittedPrivateBytes();
        for (int i = 0; i < kMeasuredLoads; ++i)
            ASSERT_TRUE(UniqueModule(LoadLibraryA(name))) << GetLastError();
        const size_t after = test_support::CommittedPrivateBytes();
        EXPECT_LT(after > before ? after - before : 0, kAllowedGrowth);
    }
}

} // namespace

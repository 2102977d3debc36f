// Which loaded module holds an address: what a library asks to find its own
// folder, whichever program loaded it.
#include <gtest/gtest.h>

#include "framework/paths.h"

namespace {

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

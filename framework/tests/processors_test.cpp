// Threads are sized by the processors a process may use, not by the machine's:
// Wine reports every processor to a process held to a few of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <bitset>

#include "framework/processors.h"

namespace {

// Holds the process to some processors for the test's span.
class HeldTo {
public:
    explicit HeldTo(DWORD_PTR mask) {
        GetProcessAffinityMask(GetCurrentProcess(), &m_before, &m_system);
        m_held = SetProcessAffinityMask(GetCurrentProcess(), mask & m_system) != 0;
    }
    ~HeldTo() { SetProcessAffinityMask(GetCurrentProcess(), m_before); }
    bool Held() const { return m_held; }

private:
    DWORD_PTR m_before = 0, m_system = 0;
    bool m_held = false;
};

int Bits(DWORD_PTR mask) { return static_cast<int>(std::bitset<sizeof(DWORD_PTR) * 8>(mask).count()); }

TEST(ProcessorsTest, CountsOnlyTheProcessorsTheProcessMayUse) {
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(UsableProcessors(), Bits(process));
    {
        HeldTo one(1);
        ASSERT_TRUE(one.Held());
        EXPECT_EQ(UsableProcessors(), 1);
    }
    if (Bits(system) >= 2) {
        HeldTo two(3);
        ASSERT_TRUE(two.Held());
        EXPECT_EQ(UsableProcessors(), 2);
    }
    EXPECT_EQ(UsableProcessors(), Bits(process)); // the whole set again
}

} // namespace

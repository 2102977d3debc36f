/*
 * Checks how Windows version, product type, suite mask, R2 flag and processor architecture map to
 * an installer OS code, with 0 for a combination that is not recognised. A table feeds
 * ClassifyOsCode one row at a time, and a sweep over many combinations looks for a code that must
 * not appear. Two predicates on the codes are tested by themselves. The last test compares
 * GetOsCode with a classification of values it reads from Windows itself, so it expects no
 * particular version.
 */
#include "install/core/os_code.h"

#include <gtest/gtest.h>

namespace {
constexpr WORD X86 = kArchitectureX86;
constexpr WORD X64 = kArchitectureX64;
constexpr WORD IA64 = 6; // PROCESSOR_ARCHITECTURE_IA64
// The three product types have the values Windows reports in wProductType.
constexpr BYTE WORKSTATION = 1;
constexpr BYTE SERVER = 3;
constexpr BYTE DOMAIN_CONTROLLER = 2;

// One input of ClassifyOsCode and the code expected for it. Row{2, 5, 1, WORKSTATION, 0, 0, X86,
// 10005} is platform 2, version 5.1, no suite bits, not R2.
struct Row {
    DWORD platform, major, minor;
    BYTE product;
    WORD suite;
    int r2;
    WORD arch;
    int code;
};

class OsCodeRow : public testing::TestWithParam<Row> {};
} // namespace

TEST_P(OsCodeRow, Classifies) {
    const Row& r = GetParam();
    // The record takes major and minor before the platform, while a Row starts with the platform,
    // so the fields are passed one by one in the record's order.
    OsVersionRecord v{r.major, r.minor, r.platform, r.product, r.suite};
    // A BYTE would be streamed as a character, so the product is cast to int to be readable in a
    // failure message.
    EXPECT_EQ(ClassifyOsCode(v, r.r2, r.arch), r.code)
        << r.platform << " " << r.major << "." << r.minor << " product " << int(r.product) << " arch " << r.arch;
}

// Every row of the OS code table, and versions that yield 0.
INSTANTIATE_TEST_SUITE_P(
    Table, OsCodeRow,
    testing::Values(
        Row{2, 4, 0, WORKSTATION, 0, 0, X86, 10000}, Row{2, 3, 51, SERVER, 0, 0, IA64, 10000},
        Row{1, 4, 0, 0, 0, 0, X86, 10001}, Row{1, 4, 10, 0, 0, 0, X86, 10002}, Row{1, 4, 90, 0, 0, 0, X86, 10003},
        Row{2, 5, 0, WORKSTATION, 0, 0, X86, 10004}, Row{2, 5, 1, WORKSTATION, 0, 0, X86, 10005},
        Row{2, 5, 1, WORKSTATION, 0, 0, X64, 10005}, Row{2, 5, 2, SERVER, 0, 0, X86, 10006},
        Row{2, 5, 2, SERVER, 0x2000, 0, X86, 10006}, Row{2, 5, 2, SERVER, 0, 1, X86, 10007},
        Row{2, 6, 0, WORKSTATION, 0, 0, X86, 10009}, Row{2, 6, 0, SERVER, 0, 0, X86, 10010},
        Row{2, 6, 1, SERVER, 0, 0, X86, 10011}, Row{2, 6, 1, DOMAIN_CONTROLLER, 0, 0, X86, 10011},
        Row{2, 6, 1, WORKSTATION, 0, 0, X86, 10012}, Row{2, 5, 2, WORKSTATION, 0, 0, X64, 20000},
        Row{2, 6, 0, WORKSTATION, 0, 0, X64, 20001}, Row{2, 6, 0, WORKSTATION, 0, 0, IA64, 20001},
        Row{2, 5, 2, SERVER, 0, 0, X64, 20002}, Row{2, 5, 2, WORKSTATION, 0x2000, 0, X64, 20002},
        Row{2, 5, 2, SERVER, 0, 1, X64, 20003}, Row{2, 5, 2, WORKSTATION, 0, 1, X64, 20003},
        Row{2, 6, 0, SERVER, 0, 0, X64, 20004}, Row{2, 6, 1, SERVER, 0, 0, X64, 20005},
        Row{2, 6, 1, WORKSTATION, 0, 0, X64, 20006},
        // Not recognised.
        Row{2, 6, 2, WORKSTATION, 0, 0, X86, 0}, Row{2, 6, 2, WORKSTATION, 0, 0, X64, 0},
        Row{2, 6, 3, WORKSTATION, 0, 0, X64, 0}, Row{2, 10, 0, WORKSTATION, 0, 0, X64, 0},
        Row{2, 6, 1, WORKSTATION, 0, 0, IA64, 0}, Row{2, 6, 1, SERVER, 0, 0, IA64, 0},
        Row{2, 6, 0, SERVER, 0, 0, IA64, 0}, Row{2, 5, 2, SERVER, 0, 0, IA64, 0},
        Row{2, 5, 2, SERVER, 0, 1, IA64, 0}, Row{2, 5, 2, SERVER, 0x2000, 0, IA64, 0},
        Row{1, 4, 20, 0, 0, 0, X86, 0}, Row{1, 5, 0, 0, 0, 0, X86, 0}, Row{0, 3, 10, 0, 0, 0, X86, 0},
        Row{3, 5, 1, 0, 0, 0, X86, 0},
        // Only the basic record (product type 0): a server product for 6.0 and 6.1.
        Row{2, 6, 1, 0, 0, 0, X86, 10011}, Row{2, 6, 1, 0, 0, 0, X64, 20005}, Row{2, 6, 0, 0, 0, 0, X86, 10010},
        Row{2, 6, 0, 0, 0, 0, X64, 20004}));

TEST(OsCode, TenThousandEightIsNeverProduced) {
    // The sweep makes 2 * 12 * 7 * 4 * 3 * 2 * 5 = 20160 calls. Suite 0x2010 adds another bit to
    // 0x2000, and architectures 5 and 12 do not occur in the table.
    for (DWORD platform : {1u, 2u})
        for (DWORD major = 0; major <= 11; ++major)
            for (DWORD minor : {0u, 1u, 2u, 3u, 10u, 51u, 90u})
                for (BYTE product : {BYTE(0), BYTE(1), BYTE(2), BYTE(3)})
                    for (WORD suite : {WORD(0), WORD(0x2000), WORD(0x2010)})
                        for (int r2 : {0, 1})
                            for (WORD arch : {X86, X64, IA64, WORD(5), WORD(12)})
                                EXPECT_NE(ClassifyOsCode({major, minor, platform, product, suite}, r2, arch), 10008);
}

TEST(OsCode, Decisions) {
    // The table yields these two codes for a 6.1 workstation, on x86 and on x64. The 6.1 servers,
    // 10011 and 20005, must not count as Windows 7.
    for (int code : {10012, 20006})
        EXPECT_TRUE(IsWindows7OsCode(code)) << code;
    for (int code : {0, 10000, 10001, 10005, 10009, 10010, 10011, 20000, 20001, 20004, 20005})
        EXPECT_FALSE(IsWindows7OsCode(code)) << code;
    for (int code : {20000, 20001, 20002, 20003, 20004, 20005, 20006})
        EXPECT_TRUE(Is64BitOsCode(code)) << code;
    // An unrecognised system, code 0, is not treated as 64-bit.
    for (int code : {0, 10000, 10005, 10012})
        EXPECT_FALSE(Is64BitOsCode(code)) << code;
}

TEST(OsCode, TheRealQueryClassifiesWhatThePlatformReports) {
    // The platform's own answers, read here independently of GetOsCode: the
    // extended version record (with product type and suite mask), the
    // server-R2 metric and the native architecture. Whatever Windows version
    // the prefix reports, the code must be their classification.
    OSVERSIONINFOEXA info = {};
    // GetVersionExA needs the size before the call; the size of the extended structure makes it
    // fill in product type and suite mask as well.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)));
#pragma GCC diagnostic pop
    SYSTEM_INFO system;
    // GetSystemInfo would report x86 to a 32-bit process on 64-bit Windows; the native call
    // reports the real processor architecture.
    GetNativeSystemInfo(&system);
    const OsVersionRecord record{info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId, info.wProductType,
                                 info.wSuiteMask};
    const int expected = ClassifyOsCode(record, GetSystemMetrics(SM_SERVERR2), system.wProcessorArchitecture);
    EXPECT_EQ(GetOsCode(), expected) << "version " << info.dwMajorVersion << "." << info.dwMinorVersion << " product "
                                     << int(info.wProductType) << " architecture " << system.wProcessorArchitecture;
    // The native architecture decides the driver installer wherever the table
    // knows the version: a 64-bit system never gets a 32-bit code there.
    if (expected >= 10006) {
        // Lower codes are left out because the table gives 10005 to version 5.1 on x64 and 10000
        // to 3.51 on IA64, and neither counts as 64-bit. The bound also skips code 0.
        EXPECT_EQ(Is64BitOsCode(GetOsCode()), system.wProcessorArchitecture != X86);
    }
}

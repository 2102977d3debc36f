/*
 * Reduces the Windows version, product type and processor to one number. GetOsCode gathers the
 * facts, and ClassifyOsCode maps them without calling the system, so the table can be tested with
 * made-up records. A combination that no branch claims falls through to the end and gives 0.
 */
#include "install/core/os_code.h"

namespace {
constexpr DWORD kPlatform9x = 1; // VER_PLATFORM_WIN32_WINDOWS
constexpr DWORD kPlatformNt = 2; // VER_PLATFORM_WIN32_NT

// The Windows 9x family, and what the NT versions leave unclassified.
int Classify9x(const OsVersionRecord& v) {
    // 4.0, 4.10 and 4.90 are Windows 95, 98 and Me.
    if (v.major == 4 && v.minor == 0)
        return 10001;
    if (v.major == 4 && v.minor == 10)
        return 10002;
    if (v.major == 4 && v.minor == 90)
        return 10003;
    return 0;
}

bool Is(const OsVersionRecord& v, DWORD major, DWORD minor) { return v.major == major && v.minor == minor; }
} // namespace

int ClassifyOsCode(const OsVersionRecord& v, int serverR2Metric, WORD arch) {
    const bool x86 = arch == kArchitectureX86;
    const bool x64 = arch == kArchitectureX64;
    const bool workstation = v.productType == kWorkstationProduct;
    if (v.platformId == kPlatform9x)
        return Classify9x(v);
    if (v.platformId != kPlatformNt)
        return 0;
    if (Is(v, 6, 1)) {
        if (workstation) {
            if (x86)
                return 10012;
            if (x64)
                return 20006;
        } else {
            if (x86)
                return 10011;
            if (x64)
                return 20005;
        }
    }
    if (Is(v, 6, 0)) {
        if (workstation)
            return x86 ? 10009 : 20001;
        if (x86)
            return 10010;
        if (x64)
            return 20004;
    }
    if (Is(v, 5, 2)) {
        // The R2 metric is asked first because Server 2003 and its R2 release both report 5.2.
        if (serverR2Metric != 0) {
            if (x86)
                return 10007;
            if (x64)
                return 20003;
        } else if (v.suiteMask == 0x2000) {
            if (x86)
                return 10006;
            if (x64)
                return 20002;
        } else {
            if (workstation && x64)
                return 20000;
            if (x86)
                return 10006;
            if (x64)
                return 20002;
        }
    }
    if (Is(v, 5, 1))
        return 10005;
    if (Is(v, 5, 0))
        return 10004;
    // The 9x family has already returned, so this is NT 4 or older.
    if (v.major <= 4)
        return 10000;
    // Only a major version of 5 or more gets here, so the result is 0, as for 6.2.
    return Classify9x(v);
}

int GetOsCode() {
    OsVersionRecord record;
    OSVERSIONINFOEXA extended = {};
    extended.dwOSVersionInfoSize = sizeof(extended);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
        record = {extended.dwMajorVersion, extended.dwMinorVersion, extended.dwPlatformId,
                  extended.wProductType, extended.wSuiteMask};
    } else {
        OSVERSIONINFOA basic = {};
        basic.dwOSVersionInfoSize = sizeof(basic);
        if (!GetVersionExA(&basic))
            return 0;
        // Product type 0 is not the workstation value, so this record is classed with the servers:
        // 6.1 on x86 gives 10011, not 10012.
        record = {basic.dwMajorVersion, basic.dwMinorVersion, basic.dwPlatformId, 0, 0};
    }
#pragma GCC diagnostic pop
    SYSTEM_INFO info = {};
    using NativeInfo = void(WINAPI*)(LPSYSTEM_INFO);
    // Looked up at run time because Windows versions before XP lack the function, and a fixed
    // import would keep the program from loading there. GetSystemInfo alone would report x86 to a
    // 32-bit process on x64 Windows.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto native = kernel ? reinterpret_cast<NativeInfo>(
                               reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")))
                         : nullptr;
    if (native)
        native(&info);
    else
        GetSystemInfo(&info);
    return ClassifyOsCode(record, GetSystemMetrics(SM_SERVERR2), info.wProcessorArchitecture);
}

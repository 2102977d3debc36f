/*
 * Walks this process's address space from its lowest application address, region by region, and
 * adds up the regions that are both committed and private, so loaded images and mapped files do
 * not count.
 */
#include "test_support/process_memory.h"

#include <windows.h>

namespace test_support {

size_t CommittedPrivateBytes() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    auto at = static_cast<const char*>(system.lpMinimumApplicationAddress);
    while (at < system.lpMaximumApplicationAddress && VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return total;
}

} // namespace test_support

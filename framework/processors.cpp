#include "framework/processors.h"

#include <windows.h>

#include <algorithm>
#include <bitset>

int UsableProcessors() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    size_t count = info.dwNumberOfProcessors;
    // Wine reports every processor of the machine even to a process held to a few.
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        count = std::min(count, std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
    return static_cast<int>(std::max<size_t>(count, 1));
}

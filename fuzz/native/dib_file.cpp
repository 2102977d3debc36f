// The installer's bitmap loader's check of a file's headers: whatever the
// bytes, the check reads only inside them, and every part it lets through
// (info header, colour table, pixels a paint reads) lies inside them too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "install/controls/dib_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX)
        return 0;
    // An exact copy, so that the sanitizer sees the first byte past the file.
    std::unique_ptr<uint8_t[]> file(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(file.get(), data, size);
    DibFileLayout layout;
    if (!CheckDibFile(file.get(), static_cast<uint32_t>(size), layout))
        return 0;
    unsigned sum = 0;
    for (uint32_t i = 0; i < layout.infoSize; ++i)
        sum += file[14 + i];
    for (uint64_t i = 0; i < uint64_t(layout.colourCount) * 4; ++i)
        sum += file[layout.colourOffset + i];
    for (uint64_t i = 0; i < layout.pixelBytes; ++i)
        sum += file[layout.bitsOffset + i];
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}

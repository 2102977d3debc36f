// The Image Library's BMP reader on arbitrary bytes, and the header check
// that the PDF library's strip reader relies on: whatever the headers say,
// every row it describes lies inside the file and the palette inside the
// bytes it was shown.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "family/image_library/codecs.h"
#include "image_check.h"

namespace {

// The strip reader sees only the file's first bytes and its size.
void CheckLayout(const uint8_t* data, size_t headSize, uint64_t fileSize) {
    codecs::BmpLayout bmp;
    if (!codecs::ParseBmp(data, headSize, fileSize, bmp))
        return;
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.stride == 0)
        std::abort();
    for (int y : {0, bmp.height - 1})
        if (bmp.RowOffset(y) + bmp.stride > fileSize)
            std::abort();
    if (bmp.palette < data || bmp.palette + bmp.colours * 4 > data + headSize)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAndRelease(codecs::ReadBmp(codecs::Bytes(data, data + size)));
    CheckLayout(data, size, size);
    CheckLayout(data, std::min<size_t>(size, 64), size);
    // A file longer than the bytes shown: rows may lie past them, never past its end.
    CheckLayout(data, size, uint64_t(size) + 4096);
    return 0;
}

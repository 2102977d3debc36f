// The Image Library's BMP reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "codecs.h"
#include "image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAndRelease(codecs::ReadBmp(codecs::Bytes(data, data + size)));
    return 0;
}

// The Image Library's JPEG reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "family/image_library/codecs.h"
#include "image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAndRelease(codecs::ReadJpeg(codecs::Bytes(data, data + size)));
    return 0;
}

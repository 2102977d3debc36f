// The Image Library's PNG reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "family/image_library/codecs.h"
#include "image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAndRelease(codecs::ReadPng(codecs::Bytes(data, data + size)));
    return 0;
}

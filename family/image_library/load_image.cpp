#include "family/image_library/load_image.h"

#include <cstdio>
#include <cstring>

#include "family/image_library/buffer_pool.h"
#include "family/image_library/codecs.h"

namespace image_load {
namespace {

constexpr long kMaxFileBytes = 256l << 20;

bool ReadAll(const char* path, codecs::Bytes& data) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        data.clear();
        data.resize(static_cast<size_t>(size));
        ok = std::fread(data.data(), 1, data.size(), file) == data.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

ImageRecord* Load(const char* path) {
    if (!path || !*path || strnlen(path, 260) > 259)
        return nullptr;
    unsigned char magic[8] = {};
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    if (got < 4)
        return nullptr;
    if ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
        (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42))
        return codecs::ReadTiff(path);
    buffer_pool::Lease buffer; // page after page: the same memory
    codecs::Bytes& data = buffer.Bytes();
    if (!ReadAll(path, data))
        return nullptr;
    if (magic[0] == 'B' && magic[1] == 'M')
        return codecs::ReadBmp(data);
    if (magic[0] == 0xFF && magic[1] == 0xD8)
        return codecs::ReadJpeg(data);
    if (got == 8 && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0)
        return codecs::ReadPng(data);
    return nullptr;
}

} // namespace image_load

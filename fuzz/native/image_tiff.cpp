// The Image Library's TIFF reader on arbitrary bytes. The reader opens a
// path, so each input goes through a file of this process's own.
#include <tiffio.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "family/image_library/codecs.h"
#include "image_check.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("TMPDIR");
    g_path = std::string(dir && *dir ? dir : "/tmp") + "/fuzz-tiff-" + std::to_string(getpid()) + ".tif";
    // libtiff's complaints about broken files would drown the fuzzer's output.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    CheckAndRelease(codecs::ReadTiff(g_path.c_str()));
    return 0;
}

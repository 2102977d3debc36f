// EncryptPdf.dll: "fnEncryptPdf" checks its arguments and the input file, then
// answers kEncryptPdfNotSupported: this stand-in protects no PDF files, and
// says so instead of claiming success. The output path is left untouched.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "family/encrypt_pdf.h"

namespace {

bool UsablePath(const char* path) { return path && *path && strnlen(path, 260) <= 259; }

bool IsPdfFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char magic[5] = {};
    size_t read = std::fread(magic, 1, 5, file);
    std::fclose(file);
    return read == 5 && std::memcmp(magic, "%PDF-", 5) == 0;
}

} // namespace

extern "C" __declspec(dllexport) int fnEncryptPdf(const char* input, const char* output, const char*, const char*,
                                                  unsigned) {
    if (!UsablePath(input) || !UsablePath(output))
        return kEncryptPdfBadArgument;
    if (!IsPdfFile(input))
        return kEncryptPdfNoFile;
    return kEncryptPdfNotSupported;
}

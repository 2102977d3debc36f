// pdf_probe.exe [--library DLL] OUTPUT QUALITY PAGE...: makes a PDF through
// PdfLib.dll (the one beside the probe, or DLL) as the job engine does, for
// the end-to-end test. Prints one line per progress call
// ("progress first second page state") and then "result R written W".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "family/pdf_library/tests/pdf_library_client.h"

namespace {

int32_t* g_state = nullptr;

int ShowProgress(int first, int second, int page, int32_t* state) {
    if (state != g_state) {
        std::printf("progress with a foreign state pointer\n");
        return 1;
    }
    if (*state == 0)
        *state = first; // as the job engine's callback starts its display
    std::printf("progress %d %d %d %d\n", first, second, page, static_cast<int>(*state));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* library = "PdfLib.dll";
    if (argc > 2 && std::strcmp(argv[1], "--library") == 0) {
        library = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: pdf_probe [--library DLL] OUTPUT QUALITY PAGE...\n");
        return 2;
    }
    PdfLibraryClient lib;
    if (!lib.Load(library)) {
        std::fprintf(stderr, "cannot load %s\n", library);
        return 1;
    }
    const uint16_t version[4] = {1, 0, 0, 0};
    if (!lib.VersionCheck(version)) {
        std::fprintf(stderr, "PdfLib.dll is not compatible with 1.0\n");
        return 1;
    }
    const std::vector<PdfPageRecord> pages =
        PageList(std::vector<std::string>(argv + 3, argv + argc));
    int32_t written = 0, state = 0;
    g_state = &state;
    const int result = lib.MakePdf(static_cast<int>(pages.size()), pages.data(), argv[1],
                                   std::atoi(argv[2]), &written, ShowProgress, &state);
    lib.Close();
    std::printf("result %d written %d\n", result, static_cast<int>(written));
    return 0;
}

// PdfLib.dll: the entry point "GetPDFFunctionTable" and its table. Slots the
// programs do not use are null. The library keeps no state between calls.
#include <windows.h>

#include <tiffio.h>

#include "family/pdf_library.h"
#include "family/pdf_library/make_pdf.h"

namespace {

int VersionCheck(const uint16_t* version) {
    return version && version[0] == 1 && version[1] == 0 ? 1 : 0;
}

void Close() {}

void** Table() {
    static void* table[pdf_slot::kTableSize] = {};
    table[pdf_slot::kVersionCheck] = reinterpret_cast<void*>(&VersionCheck);
    table[pdf_slot::kClose] = reinterpret_cast<void*>(&Close);
    table[pdf_slot::kMakePdf] = reinterpret_cast<void*>(&pdf_make::MakePdf);
    return table;
}

} // namespace

extern "C" __declspec(dllexport) void** GetPDFFunctionTable() {
    static void** const table = Table();
    return table;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    // libtiff would print its complaints about TIFF pages; failures are reported by result.
    if (reason == DLL_PROCESS_ATTACH) {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    }
    return TRUE;
}

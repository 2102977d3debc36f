// ImageLib.dll: the entry point "IL_GetFunctionTable" and its table.
// Slots not listed in image_record.h are null: this stand-in offers no other
// operation.
#include <windows.h>

#include <tiffio.h>

#include "family/image_record.h"
#include "family/image_library/image_store.h"
#include "family/image_library/load_image.h"
#include "family/image_library/save_image.h"

namespace {

int VersionCheck(const uint16_t* version) {
    // Compatible with callers that expect version 2.3 or an older 2.x.
    if (!version || version[0] != 2 || version[1] > 3)
        return 1;
    return 0;
}

void Terminate() {}

void Release(ImageRecord* image) { image_store::Release(image); }

int Save(const char* path, int format, const ImageSaveOptions* options, ImageRecord* image, int, int) {
    return image_save::Save(path, format, options, image);
}

ImageRecord* Create(int width, int height, int bitsPerPixel, int resolution) {
    return image_store::Create(width, height, bitsPerPixel, resolution);
}

ImageRecord* Load(const char* path) { return image_load::Load(path); }

void* g_table[image_slot::kTableSize];

void FillTable() {
    g_table[image_slot::kVersionCheck] = reinterpret_cast<void*>(&VersionCheck);
    g_table[image_slot::kTerminate] = reinterpret_cast<void*>(&Terminate);
    g_table[image_slot::kRelease] = reinterpret_cast<void*>(&Release);
    g_table[image_slot::kSave] = reinterpret_cast<void*>(&Save);
    g_table[image_slot::kCreate] = reinterpret_cast<void*>(&Create);
    g_table[image_slot::kLoad] = reinterpret_cast<void*>(&Load);
}

} // namespace

extern "C" __declspec(dllexport) void** IL_GetFunctionTable() {
    if (!g_table[image_slot::kSave])
        FillTable();
    return g_table;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // libtiff would print its complaints; failures are reported by result.
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        FillTable();
    }
    return TRUE;
}

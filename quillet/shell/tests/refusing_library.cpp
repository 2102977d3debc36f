// A scanner-family library that answers every version check with "not
// compatible" and fails its initialisation as a scan library: the start-up
// tests install it in place of the EdgeFill library, the Common Library, the
// Image Library or Scan.dll to see how each refusal ends the start. Each
// termination call it gets is noted in "terminated.log" beside it.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "family/common_service.h"
#include "family/edgefill.h"
#include "family/image_record.h"
#include "family/scan_library.h"

namespace {
int EdgeFillRefuses() { return 0; }    // 0: not compatible
int Refuses(const uint16_t*) { return 1; } // anything but 0: not compatible
void NoteTermination(const char* role) {
    HMODULE self = nullptr;
    char path[MAX_PATH] = "";
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(&NoteTermination), &self) ||
        !GetModuleFileNameA(self, path, MAX_PATH))
        return;
    std::string log = path;
    log.erase(log.find_last_of('\\') + 1);
    std::ofstream(log + "terminated.log", std::ios::app) << role << "\n";
}
void Terminate() { NoteTermination("edgefill"); }
void TerminateCommon() { NoteTermination("common"); }
void TerminateImage() { NoteTermination("image"); }
int ScanRefuses(const char*, const char*, ScanEventCallback, SharedSettings*, void*) { return 0; }

void* g_edgeFill[edgefill_slot::kTableSize] = {reinterpret_cast<void*>(&EdgeFillRefuses),
                                               reinterpret_cast<void*>(&Terminate)};
void* g_common[common_slot::kTableSize] = {};
void* g_image[image_slot::kTableSize] = {reinterpret_cast<void*>(&Refuses),
                                         reinterpret_cast<void*>(&TerminateImage)};
void* g_scan[scan_slot::kTableSize] = {reinterpret_cast<void*>(&ScanRefuses)};
} // namespace

extern "C" __declspec(dllexport) void** EdgeFill_GetFunctionTable() { return g_edgeFill; }

extern "C" __declspec(dllexport) void** CommonService() {
    g_common[common_slot::kVersionCheck] = reinterpret_cast<void*>(&Refuses);
    g_common[common_slot::kTerminate] = reinterpret_cast<void*>(&TerminateCommon);
    return g_common;
}

extern "C" __declspec(dllexport) void** IL_GetFunctionTable() { return g_image; }

extern "C" __declspec(dllexport) void** ScanDlgEntry() { return g_scan; }

// Scan.dll: the scan library of the virtual scanner.
#include <windows.h>

#include "family/scanner/scan/scan_library_state.h"

namespace {

void* g_table[scan_slot::kTableSize] = {};

void FillTable() {
    g_table[scan_slot::kInitialise] = reinterpret_cast<void*>(&Initialise);
    g_table[scan_slot::kConnection] = reinterpret_cast<void*>(&ConnectionQuery);
    g_table[scan_slot::kScan] = reinterpret_cast<void*>(&Scan);
    g_table[scan_slot::kEndOfScan] = reinterpret_cast<void*>(&EndOfScan);
    g_table[scan_slot::kStartupCheck] = reinterpret_cast<void*>(&StartupCheck);
    g_table[scan_slot::kSettingsApplied] = reinterpret_cast<void*>(&SettingsApplied);
}

} // namespace

ScanLibraryState& Library() {
    static ScanLibraryState state;
    return state;
}

extern "C" __declspec(dllexport) void** ScanDlgEntry() {
    if (!g_table[scan_slot::kInitialise])
        FillTable();
    return g_table;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        Library().module = module;
        DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Unloaded while the process goes on: no message may reach our
        // window procedure after the code is gone.
        ReleaseEventWindow();
    }
    return TRUE;
}

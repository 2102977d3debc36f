// What the scan library keeps from its initialisation for the life of the
// process that loaded it.
#pragma once
#include <windows.h>

#include <cstdint>

#include "family/scan_library.h"

struct ScanLibraryState {
    HINSTANCE module = nullptr;
    bool initialised = false;
    CString managerKeyPath;
    CString programFolder;
    ScanEventCallback callback = nullptr;
    SharedSettings* settings = nullptr;
    void* context = nullptr;
    HWND eventWindow = nullptr;   // on the thread that initialised the library
    uint32_t connectionQueries = 0; // since the last initialisation
};

ScanLibraryState& Library();

int Initialise(const char* managerKeyPath, const char* programFolder, ScanEventCallback callback,
               SharedSettings* settings, void* context);
HANDLE ConnectionQuery();
int StartupCheck();
int SettingsApplied();
void ReleaseEventWindow();

int Scan(ScanSettingsRecord* settings, ScanPageCallback onPage, void* context);
void EndOfScan(EndOfScanRecord* record);

void FillPaperSizes(CPtrArray& list);

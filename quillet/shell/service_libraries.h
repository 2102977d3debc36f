// The scanner family's libraries the button manager loads at start-up, each
// checked for its version, and the registry set-up between them.
#pragma once
#include <windows.h>

#include "family/scan_library.h"
#include "family/shared_settings.h"
#include "framework/string.h"

class ServiceLibraries {
public:
    ServiceLibraries() = default;
    ServiceLibraries(const ServiceLibraries&) = delete;
    ServiceLibraries& operator=(const ServiceLibraries&) = delete;
    ~ServiceLibraries() { Unload(); }

    // Loads everything in order; the first failing step shows its message
    // (or stays silent where the step is) and unloads what was loaded.
    bool Load(SharedSettings& settings, ScanEventCallback onEvent, void* context);
    // Unloads in the fixed order, each library after its termination call.
    void Unload();

    // The scan library's connection query: a handle while a scanner is connected.
    HANDLE QueryConnection() const;
    bool IsScannerUtilityAvailable() const { return m_scannerUtilityAvailable; }
    const CString& ScannerUtility() const { return m_scannerUtility; }
    void** TovMsgTable() const { return m_tovMsgTable; }

private:
    bool LoadEdgeFill();
    bool LoadCommonLibrary();
    bool SetUpRegistry();
    bool LoadImageLibrary();
    bool LoadScanLibrary(ScanEventCallback onEvent, void* context);
    bool LoadEncryptPdf();
    bool LoadTovMsg();
    bool Fail(const char* message);

    SharedSettings* m_settings = nullptr;
    HMODULE m_edgeFill = nullptr;
    HMODULE m_common = nullptr;
    HMODULE m_image = nullptr;
    HMODULE m_scan = nullptr;
    HMODULE m_encryptPdf = nullptr;
    HMODULE m_tovMsg = nullptr;
    void** m_tovMsgTable = nullptr;
    CString m_scannerUtility;
    bool m_scannerUtilityAvailable = false;
};

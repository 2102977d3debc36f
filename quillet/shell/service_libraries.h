// The scanner family's libraries the button manager loads at start-up, each
// checked for its version, and the registry set-up between them.
#pragma once
#include <windows.h>

#include "family/scan_library.h"
#include "family/shared_settings.h"
#include "framework/handles.h"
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
    UniqueModule m_edgeFill;
    UniqueModule m_common;
    UniqueModule m_image;
    UniqueModule m_scan;
    UniqueModule m_encryptPdf;
    UniqueModule m_tovMsg;
    void** m_tovMsgTable = nullptr;
    // The product and manager keys whose handles the shared settings publish:
    // closed after the libraries that use them are gone.
    UniqueKey m_productKey;
    UniqueKey m_managerKey;
    CString m_scannerUtility;
    bool m_scannerUtilityAvailable = false;
};

#include "service_libraries.h"

#include <cstdio>

#include "family/common_service.h"
#include "family/edgefill.h"
#include "family/image_record.h"
#include "family/tovmsg.h"
#include "framework/app.h"
#include "framework/proc_address.h"
#include "framework/reg_ext.h"
#include "registry_setup.h"

namespace {
constexpr char kCompanyKey[] = "Software\\Oskarin Corp";
constexpr char kCommonFilesKey[] = "Common Files";
constexpr uint16_t kImageLibraryVersion[4] = {2, 3, 0, 0};

template <typename T> T Slot(void** table, int slot) { return reinterpret_cast<T>(table[slot]); }

// The table of a library's entry point, or null.
void** EntryTable(HMODULE library, const char* entry) {
    using EntryFn = void** (*)();
    auto function = library ? ProcAddress<EntryFn>(library, entry) : nullptr;
    return function ? function() : nullptr;
}

void UnloadModule(HMODULE& module) {
    if (module)
        FreeLibrary(module);
    module = nullptr;
}

CString CommonFilesKeyPath() {
    char path[MAX_PATH];
    snprintf(path, sizeof(path), "%s\\%s", kCompanyKey, kCommonFilesKey);
    return path;
}
} // namespace

bool ServiceLibraries::Fail(const char* message) {
    if (message)
        CApp::Get()->ShowMessage(message);
    Unload();
    return false;
}

bool ServiceLibraries::Load(SharedSettings& settings, ScanEventCallback onEvent, void* context) {
    m_settings = &settings;
    return LoadEdgeFill() && LoadCommonLibrary() && SetUpRegistry() && LoadImageLibrary() &&
           LoadScanLibrary(onEvent, context) && LoadEncryptPdf() && LoadTovMsg();
}

bool ServiceLibraries::LoadEdgeFill() {
    CRegExt common;
    CString value;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, CommonFilesKeyPath()) ||
        !common.QueryString("Edge Fill Library", value) || value.IsEmpty())
        return Fail("Error : EdgeFill Library - Path!");
    // The library lies in the folder the value names; the file named need not exist.
    m_edgeFill = LoadLibraryA(value.Left(value.ReverseFind('\\') + 1) + "EdgeFill.dll");
    void** table = EntryTable(m_edgeFill, "EdgeFill_GetFunctionTable");
    if (!table)
        return Fail("Error : EdgeFill Library - Load!");
    m_settings->edgeFillTable = table;
    if (Slot<EdgeFillVersionCheckFn>(table, edgefill_slot::kVersionCheck)() == 0)
        return Fail("Error : EdgeFill Library - Version!");
    return true;
}

bool ServiceLibraries::LoadCommonLibrary() {
    CRegExt common;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, CommonFilesKeyPath()))
        return Fail("Error : System Path!");
    CString path;
    if (!common.QueryString("Common Library", path))
        return Fail("Error : Common Library - Path!");
    m_common = LoadLibraryA(path);
    void** table = EntryTable(m_common, "CommonService");
    if (!table)
        return Fail("Error : Common Library - Load!");
    if (Slot<CommonVersionCheckFn>(table, common_slot::kVersionCheck)(kCommonLibraryVersion) != 0)
        return Fail("Error : Common Library - Version!");
    m_settings->commonTable = table;
    return true;
}

bool ServiceLibraries::SetUpRegistry() {
    RegistrySetup setup = SetUpProductRegistry(*m_settings, CApp::Get()->GetProgramFolder());
    if (setup.failure)
        return Fail(setup.failure);
    CApp::Get()->SetAppName(m_settings->quilletName);
    m_scannerUtility = setup.scannerUtility;
    m_scannerUtilityAvailable = setup.scannerUtilityAvailable;
    return true;
}

bool ServiceLibraries::LoadImageLibrary() {
    CRegExt common;
    CString path;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, CommonFilesKeyPath()) || !common.QueryString("Image Library", path))
        return Fail("Error : Image Library - Path!");
    m_image = LoadLibraryA(path);
    void** table = EntryTable(m_image, "IL_GetFunctionTable");
    if (!table)
        return Fail("Error : Image Library - Load!");
    m_settings->imageTable = table;
    if (Slot<ImageVersionCheckFn>(table, image_slot::kVersionCheck)(kImageLibraryVersion) != 0)
        return Fail("Error : Image Library - Version!");
    return true;
}

bool ServiceLibraries::LoadScanLibrary(ScanEventCallback onEvent, void* context) {
    m_scan = LoadLibraryA(m_settings->programFolder + "Scan.dll");
    void** table = EntryTable(m_scan, "ScanDlgEntry");
    if (!table)
        return Fail("Error : Scan Library - Load");
    m_settings->scanTable = table;
    if (!Slot<ScanInitialiseFn>(table, scan_slot::kInitialise)(m_settings->managerKeyPath, m_settings->programFolder,
                                                                onEvent, m_settings, context))
        return Fail(nullptr);
    m_settings->connection = QueryConnection();
    if (!Slot<ScanCheckFn>(table, scan_slot::kStartupCheck)())
        return Fail(nullptr);
    return true;
}

bool ServiceLibraries::LoadEncryptPdf() {
    m_encryptPdf = LoadLibraryA("EncryptPdf.dll");
    FARPROC entry = m_encryptPdf ? GetProcAddress(m_encryptPdf, "fnEncryptPdf") : nullptr;
    if (!entry)
        return Fail("Error : encryptpdfdll Library - Load!");
    m_settings->encryptPdf = entry;
    return true;
}

bool ServiceLibraries::LoadTovMsg() {
    m_tovMsg = LoadLibraryA("TovMsg.dll");
    m_tovMsgTable = EntryTable(m_tovMsg, "TovMsg_GetFunctionTable");
    if (!m_tovMsgTable)
        return Fail("Error : TovMsg Library - Load!");
    m_settings->tovMsgTable = m_tovMsgTable;
    return true;
}

HANDLE ServiceLibraries::QueryConnection() const {
    if (!m_settings || !m_settings->scanTable)
        return nullptr;
    return Slot<ScanConnectionFn>(m_settings->scanTable, scan_slot::kConnection)();
}

void ServiceLibraries::Unload() {
    UnloadModule(m_tovMsg);
    m_tovMsgTable = nullptr;
    UnloadModule(m_encryptPdf);
    if (m_settings) {
        if (m_edgeFill && m_settings->edgeFillTable)
            Slot<EdgeFillTerminateFn>(m_settings->edgeFillTable, edgefill_slot::kTerminate)();
        UnloadModule(m_edgeFill);
        if (m_common && m_settings->commonTable)
            Slot<CommonTerminateFn>(m_settings->commonTable, common_slot::kTerminate)();
        UnloadModule(m_common);
        if (m_image && m_settings->imageTable)
            Slot<ImageTerminateFn>(m_settings->imageTable, image_slot::kTerminate)();
        UnloadModule(m_image);
        UnloadModule(m_scan);
        m_settings->tovMsgTable = nullptr;
        m_settings->encryptPdf = nullptr;
        m_settings->edgeFillTable = nullptr;
        m_settings->commonTable = nullptr;
        m_settings->imageTable = nullptr;
        m_settings->scanTable = nullptr;
    }
    UnloadModule(m_edgeFill);
    UnloadModule(m_common);
    UnloadModule(m_image);
    UnloadModule(m_scan);
}

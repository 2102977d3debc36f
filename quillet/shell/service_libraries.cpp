#include "quillet/shell/service_libraries.h"

#include "family/common_service.h"
#include "family/edgefill.h"
#include "family/image_record.h"
#include "family/library_names.h"
#include "family/tovmsg.h"
#include "framework/app.h"
#include "framework/family_library.h"
#include "framework/reg_ext.h"
#include "quillet/shell/registry_setup.h"

namespace {
constexpr uint16_t kImageLibraryVersion[4] = {2, 3, 0, 0};

const char* CommonFilesKeyPath() { return family_names::kCommonFilesKey; }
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
    m_edgeFill = LoadLibraryFrom(value.Left(value.ReverseFind('\\') + 1) + "EdgeFill.dll");
    void** table = LibraryTable(m_edgeFill.get(), "EdgeFill_GetFunctionTable");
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
    m_common = LoadLibraryFrom(path);
    void** table = LibraryTable(m_common.get(), "CommonService");
    if (!table)
        return Fail("Error : Common Library - Load!");
    if (Slot<CommonVersionCheckFn>(table, common_slot::kVersionCheck)(kCommonLibraryVersion) != 0)
        return Fail("Error : Common Library - Version!");
    m_settings->commonTable = table;
    return true;
}

bool ServiceLibraries::SetUpRegistry() {
    RegistrySetup setup = SetUpProductRegistry(*m_settings, CApp::Get()->GetProgramFolder());
    m_productKey = std::move(setup.productKey);
    m_managerKey = std::move(setup.managerKey);
    // Once read, the name captions the framework's boxes, the set-up's own
    // failures after it included.
    if (!m_settings->quilletName.IsEmpty())
        CApp::Get()->SetAppName(m_settings->quilletName);
    if (setup.failure)
        return Fail(setup.failure);
    m_scannerUtility = setup.scannerUtility;
    m_scannerUtilityAvailable = setup.scannerUtilityAvailable;
    return true;
}

bool ServiceLibraries::LoadImageLibrary() {
    CRegExt common;
    CString path;
    if (!common.OpenReadOnly(HKEY_LOCAL_MACHINE, CommonFilesKeyPath()) || !common.QueryString("Image Library", path))
        return Fail("Error : Image Library - Path!");
    m_image = LoadLibraryFrom(path);
    void** table = LibraryTable(m_image.get(), "IL_GetFunctionTable");
    if (!table)
        return Fail("Error : Image Library - Load!");
    // A library that refuses the version is forgotten: its slot 1 may be
    // anything but our termination.
    if (Slot<ImageVersionCheckFn>(table, image_slot::kVersionCheck)(kImageLibraryVersion) != 0)
        return Fail("Error : Image Library - Version!");
    m_settings->imageTable = table;
    return true;
}

bool ServiceLibraries::LoadScanLibrary(ScanEventCallback onEvent, void* context) {
    m_scan = LoadLibraryFrom(m_settings->programFolder + "Scan.dll");
    void** table = LibraryTable(m_scan.get(), "ScanDlgEntry");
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
    m_encryptPdf.reset(LoadLibraryA(family_names::kEncryptPdfLibrary));
    FARPROC entry = m_encryptPdf ? GetProcAddress(m_encryptPdf.get(), "fnEncryptPdf") : nullptr;
    if (!entry)
        return Fail("Error : encryptpdfdll Library - Load!");
    m_settings->encryptPdf = entry;
    return true;
}

bool ServiceLibraries::LoadTovMsg() {
    m_tovMsg.reset(LoadLibraryA(family_names::kTovMsgLibrary));
    m_tovMsgTable = LibraryTable(m_tovMsg.get(), "TovMsg_GetFunctionTable");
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
    m_tovMsg.reset();
    m_tovMsgTable = nullptr;
    m_encryptPdf.reset();
    // Each library that has a termination call gets it before it goes.
    if (m_edgeFill && m_settings && m_settings->edgeFillTable)
        Slot<EdgeFillTerminateFn>(m_settings->edgeFillTable, edgefill_slot::kTerminate)();
    m_edgeFill.reset();
    if (m_common && m_settings && m_settings->commonTable)
        Slot<CommonTerminateFn>(m_settings->commonTable, common_slot::kTerminate)();
    m_common.reset();
    if (m_image && m_settings && m_settings->imageTable)
        Slot<ImageTerminateFn>(m_settings->imageTable, image_slot::kTerminate)();
    m_image.reset();
    m_scan.reset();
    if (m_settings) {
        m_settings->tovMsgTable = nullptr;
        m_settings->encryptPdf = nullptr;
        m_settings->edgeFillTable = nullptr;
        m_settings->commonTable = nullptr;
        m_settings->imageTable = nullptr;
        m_settings->scanTable = nullptr;
        m_settings->productKey = nullptr;
        m_settings->managerKey = nullptr;
    }
    m_productKey.reset();
    m_managerKey.reset();
}

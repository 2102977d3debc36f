#include "quillet/shell/automation.h"

#include <cstdio>

#include "framework/reg_ext.h"
#include "quillet/config/quillet_dlg.h"
#include "quillet/shell/quillet_app.h"

// {6B7D2F3A-41C8-4E55-9A0B-5D1C2E7F8A31}
const CLSID CLSID_QuilletApplication = {0x6b7d2f3a, 0x41c8, 0x4e55, {0x9a, 0x0b, 0x5d, 0x1c, 0x2e, 0x7f, 0x8a, 0x31}};

namespace {
constexpr char kClsidText[] = "{6B7D2F3A-41C8-4E55-9A0B-5D1C2E7F8A31}";

class ProxyFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* proxy = new CQuilletDlgAutoProxy(QuilletApp().MainDialog());
        HRESULT result = proxy->QueryInterface(iid, object);
        proxy->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            CoAddRefServerProcess();
        else
            CoReleaseServerProcess();
        return S_OK;
    }
};

ProxyFactory g_factory;
} // namespace

CQuilletDlgAutoProxy::CQuilletDlgAutoProxy(CQuilletDlg* dialog) : m_dialog(dialog) {
    // A client holding the object keeps the program running.
    CoAddRefServerProcess();
    if (m_dialog)
        m_dialog->SetWatcher(this);
}

CQuilletDlgAutoProxy::~CQuilletDlgAutoProxy() {
    if (m_dialog)
        m_dialog->SetWatcher(nullptr);
    CoReleaseServerProcess();
}

HRESULT CQuilletDlgAutoProxy::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CQuilletDlgAutoProxy::AddRef() { return InterlockedIncrement(&m_references); }

ULONG CQuilletDlgAutoProxy::Release() {
    LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return left;
}

HRESULT CQuilletDlgAutoProxy::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT CQuilletDlgAutoProxy::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CQuilletDlgAutoProxy::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT CQuilletDlgAutoProxy::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return DISP_E_MEMBERNOTFOUND;
}

bool RegisterAutomation(const char* serverPath) {
    CString classes = "Software\\Classes\\";
    CString server;
    server.Format("\"%s\" /Automation", serverPath);
    CRegExt progId, progClsid, clsid, localServer, clsidProgId;
    return progId.Create(HKEY_LOCAL_MACHINE, classes + kQuilletProgId) && progId.SetString(nullptr, kQuilletProgId) &&
           progClsid.Create(HKEY_LOCAL_MACHINE, classes + kQuilletProgId + "\\CLSID") &&
           progClsid.SetString(nullptr, kClsidText) &&
           clsid.Create(HKEY_LOCAL_MACHINE, classes + "CLSID\\" + kClsidText) &&
           clsid.SetString(nullptr, kQuilletProgId) &&
           localServer.Create(HKEY_LOCAL_MACHINE, classes + "CLSID\\" + kClsidText + "\\LocalServer32") &&
           localServer.SetString(nullptr, server) &&
           clsidProgId.Create(HKEY_LOCAL_MACHINE, classes + "CLSID\\" + kClsidText + "\\ProgID") &&
           clsidProgId.SetString(nullptr, kQuilletProgId);
}

DWORD RegisterAutomationFactory() {
    DWORD cookie = 0;
    if (FAILED(CoRegisterClassObject(CLSID_QuilletApplication, &g_factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                     &cookie)))
        return 0;
    return cookie;
}

void RevokeAutomationFactory(DWORD cookie) {
    if (cookie)
        CoRevokeClassObject(cookie);
}

bool IsAutomationStart(const char* commandLine) {
    CString line(commandLine);
    line.MakeUpper();
    return line.Find("/AUTOMATION") >= 0 || line.Find("-AUTOMATION") >= 0 || line.Find("/EMBEDDING") >= 0 ||
           line.Find("-EMBEDDING") >= 0;
}

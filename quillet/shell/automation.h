// The automation object "Quillet.Application": a dispatch interface without
// methods that keeps the program running while a client holds it.
#pragma once
#include <windows.h>

#include <ole2.h>

#include "quillet/config/quillet_dlg.h"

// The fixed class identifier of "Quillet.Application".
extern const CLSID CLSID_QuilletApplication;
constexpr char kQuilletProgId[] = "Quillet.Application";

class CQuilletDlgAutoProxy final : public IDispatch, public DialogWatcher {
public:
    explicit CQuilletDlgAutoProxy(CQuilletDlg* dialog);
    void DialogGone() override { m_dialog = nullptr; }
    CQuilletDlg* Dialog() const { return m_dialog; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    ~CQuilletDlgAutoProxy();
    LONG m_references = 1;
    CQuilletDlg* m_dialog;
};

// Writes the registration (ProgID, class identifier, server path) into the registry.
bool RegisterAutomation(const char* serverPath);
// Offers the class factory to COM for a client that started the program; 0 on failure.
DWORD RegisterAutomationFactory();
void RevokeAutomationFactory(DWORD cookie);
// The program was started by COM for automation or embedding.
bool IsAutomationStart(const char* commandLine);

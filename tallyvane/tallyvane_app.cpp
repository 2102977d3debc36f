#include "tallyvane_app.h"

#include <commctrl.h>

#include "tallyvane_dlg.h"

BOOL CTallyvaneApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);

    m_programFolder = GetProgramFolder();
    m_resources.reset(LoadLibraryA(m_programFolder + "TallyvaneRes.dll"));
    if (m_resources)
        SetResourceModule(m_resources.get());

    m_settings = ReadProductSettings(m_programFolder);

    // One copy per product; without a product name the lock has no name
    // and does not keep a second copy out.
    const char* lockName = m_settings.instanceName.IsEmpty() ? nullptr : m_settings.instanceName.c_str();
    if (lockName) {
        HANDLE existing = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, lockName);
        if (existing) {
            CloseHandle(existing);
            return FALSE;
        }
    }
    m_instanceLock.reset(CreateMutexA(nullptr, FALSE, lockName));

    int failure = m_link.Open(m_programFolder);
    if (failure) {
        MessageBoxA(nullptr, LoadResString(failure), "Tallyvane", MB_OK);
        return FALSE;
    }
    CTallyvaneDlg dialog(m_link, m_settings.helpFile);
    dialog.DoModal();
    m_link.Close();
    return FALSE;
}

namespace {
CTallyvaneApp theApp;
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    return theApp.Main(instance, commandLine, show);
}

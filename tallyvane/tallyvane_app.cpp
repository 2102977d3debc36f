#include "tallyvane/tallyvane_app.h"

#include <commctrl.h>

#include "framework/library_search.h"
#include "tallyvane/tallyvane_dlg.h"

BOOL CTallyvaneApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);

    m_programFolder = GetProgramFolder();
    m_resources = UseResourceLibrary(m_programFolder, "TallyvaneRes.dll");
    m_settings = ReadProductSettings(m_programFolder);

    // One copy per product. Without a product name there is no lock, so a
    // second copy is not kept out; a name the system cannot take does not
    // stop this copy either: only a copy already holding it does.
    if (!m_settings.instanceName.IsEmpty() && !m_instanceLock.Claim(m_settings.instanceName) &&
        m_instanceLock.HeldElsewhere())
        return FALSE;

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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // Before any library is loaded: none comes from the current folder.
    RemoveCurrentFolderFromLibrarySearch();
    return theApp.Main(instance, commandLine);
}

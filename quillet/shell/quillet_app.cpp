#include "quillet/shell/quillet_app.h"

#include <commctrl.h>
#include <ole2.h>

#include "framework/reg_ext.h"
#include "quillet/common/button_commands.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"
#include "quillet/jobs/abandoned_runs.h"
#include "quillet/jobs/ini_run.h"
#include "quillet/shell/automation.h"

namespace {
constexpr UINT kPollPeriod = 2000;
// The tray instance's mutex is the product name with this suffix, so that
// the button managers of two products run side by side.
constexpr char kInstanceSuffix[] = "1031";

void PostCommand(HWND window, UINT command) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); }
} // namespace

BOOL CQuilletApp::InitInstance() {
    if (!StartCom())
        return FALSE;
    LoadResources();
    RegisterAutomationServer();
    m_options = ParseCommandLine(GetCommandLine());
    // The export button shows only with "/EXPORT".
    if (!m_libraries.Load(m_settings, &CQuilletApp::OnScannerEvent, this))
        return FALSE;
    if (!m_settings.connection)
        StartConnectionPoll();
    // Pages of a run whose process died are kept and named before anything runs.
    AbandonedRunRecovery(m_settings).KeepPagesAndTell();

    // Claiming the name is the check: of two starts at the same moment only
    // one becomes the tray instance.
    const bool anotherInstance =
        !m_instanceLock.Claim(m_settings.productName + kInstanceSuffix) && m_instanceLock.HeldElsewhere();
    if (!RunPendingJobFromIni())
        return FALSE;
    if (anotherInstance) {
        ForwardToRunningInstance();
        return FALSE;
    }
    if (m_options.quit || !m_instanceLock.Held())
        return FALSE;
    return StartTrayInstance();
}

bool CQuilletApp::StartCom() {
    if (FAILED(OleInitialize(nullptr))) {
        ShowMessage(LoadResString(IDP_OLE_INIT_FAILED));
        return false;
    }
    m_oleInitialised = true;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    return true;
}

void CQuilletApp::LoadResources() {
    m_resources = UseResourceLibrary(GetProgramFolder(), "QuilletRes.dll");
    // Every message box carries the program's icon, also those shown before
    // the main window exists.
    m_settings.appIcon = LoadIconA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

void CQuilletApp::RegisterAutomationServer() {
    char serverPath[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, serverPath, MAX_PATH);
    if (IsAutomationStart(GetCommandLine()))
        m_factoryCookie = RegisterAutomationFactory();
    else
        RegisterAutomation(serverPath);
}

bool CQuilletApp::RunPendingJobFromIni() {
    if (GetCommandLine().IsEmpty() || !m_settings.connection || m_options.pendingButton == -1)
        return true;
    if (!RunJobFromIni(m_options.pendingButton, m_options.iniPath, m_settings, m_tempPageNames, &m_bridges))
        return false;
    m_options.pendingButton = -1;
    return true;
}

bool CQuilletApp::StartTrayInstance() {
    MainDialogInputs inputs;
    inputs.showExport = m_options.exportFlag;
    inputs.commandLineEmpty = GetCommandLine().IsEmpty();
    inputs.pendingButton = m_options.pendingButton;
    inputs.scannerUtility = m_libraries.ScannerUtility();
    inputs.quitWithoutAsking = &m_quitWithoutAsking;
    inputs.busy = &m_busy;
    m_mainDialog = std::make_unique<CQuilletDlg>(m_settings, inputs);
    if (!m_mainDialog->Create()) {
        m_mainDialog.reset();
        return false;
    }
    SetMainWnd(m_mainDialog.get());
    HWND window = m_mainDialog->GetSafeHwnd();
    char caption[260] = "";
    GetWindowTextA(window, caption, sizeof(caption));
    CString title(caption);
    CRegExt product;
    CString productName = m_settings.productName;
    if (product.OpenReadOnly(HKEY_CURRENT_USER, m_settings.productKeyPath))
        productName = product.GetString("Product Name", productName);
    title.Replace("%1", productName);
    if (m_options.showMain && m_settings.connection)
        ShowWindow(window, SW_SHOW);
    SetWindowTextA(window, title);
    return true;
}

bool CQuilletApp::ForwardToRunningInstance() {
    CString title = LoadResString(IDS_MAIN_TITLE);
    title.Replace("%1", m_settings.productName);
    HWND running = FindWindowA(nullptr, title);
    if (!running)
        return false;
    if (m_options.quit) {
        PostCommand(running, ID_QUIT);
        PostCommand(running, ID_EXIT);
        return true;
    }
    if (m_options.pendingButton != -1) {
        if (m_libraries.QueryConnection()) {
            if (const UINT command = PendingButtonCommand(m_options.pendingButton))
                PostCommand(running, command);
        } else {
            ShowQuilletMessage(m_settings, nullptr, QuilletMessage::kNoScanner, MB_ICONHAND);
        }
        m_options.pendingButton = -1;
    }
    if (m_options.showMain && m_libraries.QueryConnection()) {
        ShowWindow(running, SW_SHOW);
        SetForegroundWindow(running);
        BringWindowToTop(running);
    }
    return true;
}

int CQuilletApp::ExitInstance() {
    if (m_pollTimer)
        KillTimer(nullptr, m_pollTimer);
    m_pollTimer = 0;
    SetMainWnd(nullptr);
    m_mainDialog.reset();
    m_libraries.Unload();
    m_instanceLock.Release();
    FreePaperSizes();
    SetResourceModule(nullptr);
    m_resources.reset();
    RevokeAutomationFactory(m_factoryCookie);
    if (m_oleInitialised)
        OleUninitialize();
    return CApp::ExitInstance();
}

void CQuilletApp::FreePaperSizes() {
    // The scan library filled the list with records from the shared C runtime heap.
    CPtrArray& papers = m_settings.PaperSizes();
    for (int index = 0; index < papers.GetSize(); ++index)
        free(papers.GetAt(index));
    papers.RemoveAll();
}

void CQuilletApp::StartConnectionPoll() {
    if (!m_pollTimer)
        m_pollTimer = SetTimer(nullptr, 0, kPollPeriod, &CQuilletApp::OnPollTimer);
}

void CALLBACK CQuilletApp::OnPollTimer(HWND, UINT, UINT_PTR, DWORD) {
    CQuilletApp& app = QuilletApp();
    if (app.m_polling)
        return;
    app.m_polling = true;
    if (app.m_libraries.QueryConnection()) {
        KillTimer(nullptr, app.m_pollTimer);
        app.m_pollTimer = 0;
        OnScannerEvent(kScanEventConnection, 1, &app);
    }
    app.m_polling = false;
}

int CQuilletApp::OnScannerEvent(int type, int value, void* context) {
    auto* app = static_cast<CQuilletApp*>(context);
    // "/SKIPBTN" silences the buttons only: the connection is still followed.
    if (app->m_options.skipButtons && type == kScanEventButton)
        return 1;
    // The dialog follows the scanner once it exists; until then only the
    // connection is kept.
    if (app->m_mainDialog && app->m_mainDialog->GetSafeHwnd())
        return app->m_mainDialog->OnScannerEvent(type, value);
    if (type == kScanEventConnection) {
        app->m_settings.connection = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value));
        return 2;
    }
    return type == kScanEventButton ? 1 : 2;
}

namespace {
CQuilletApp theApp;
} // namespace

CQuilletApp& QuilletApp() { return theApp; }

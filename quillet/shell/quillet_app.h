// The button manager's application object: start-up with its command line,
// one tray instance per product with forwarding of requests to it, the run of
// a button's job from a job file, and the release of everything at exit.
#pragma once
#include <memory>

#include "family/shared_settings.h"
#include "framework/app.h"
#include "framework/handles.h"
#include "framework/single_instance.h"
#include "quillet/bridges/application_bridges.h"
#include "quillet/config/quillet_dlg.h"
#include "quillet/jobs/pdf_making.h"
#include "quillet/shell/command_line.h"
#include "quillet/shell/service_libraries.h"

class CQuilletApp : public CApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

    SharedSettings& Settings() { return m_settings; }
    CQuilletDlg* MainDialog() const { return m_mainDialog.get(); }
    const CommandLine& Options() const { return m_options; }
    bool QuitWithoutAsking() const { return m_quitWithoutAsking; }
    void SetQuitWithoutAsking() { m_quitWithoutAsking = true; }
    bool IsBusy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

    // The scan library's event callback (context: the application object).
    static int OnScannerEvent(int type, int value, void* context);

private:
    // The start's steps, in their order.
    bool StartCom();
    void LoadResources();
    void RegisterAutomationServer();
    // A "/B n" start with the scanner there runs the button's job from the
    // ini file first; false when the job file could not be used.
    bool RunPendingJobFromIni();
    // Forwards the command line to the tray instance that runs already.
    bool ForwardToRunningInstance();
    // This start becomes the tray instance: the main dialog, titled with the
    // product's name.
    bool StartTrayInstance();
    void StartConnectionPoll();
    static void CALLBACK OnPollTimer(HWND, UINT, UINT_PTR, DWORD);
    void FreePaperSizes();

    SharedSettings m_settings{}; // zeroed: the outside libraries read every field
    ServiceLibraries m_libraries;
    CommandLine m_options;
    UniqueModule m_resources;
    InstanceLock m_instanceLock;
    // Temporary page names count on for the whole process.
    TempPageNames m_tempPageNames;
    // Other makers' applications for the jobs that hand pages to them.
    ApplicationBridges m_bridges;
    std::unique_ptr<CQuilletDlg> m_mainDialog;
    DWORD m_factoryCookie = 0;
    bool m_oleInitialised = false;
    bool m_busy = false;
    bool m_quitWithoutAsking = false;
    UINT_PTR m_pollTimer = 0;
    bool m_polling = false;
};

CQuilletApp& QuilletApp();

// The installation run of an installation page: the selected applications
// and then the driver, each set-up started, awaited and checked by its mark.
#include <string>

#include "framework/process_waits.h"
#include "framework/shell_start.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"
#include "install/ui/complete_dlg.h"
#include "install/ui/standard_dlg.h"

namespace {
// Every entry is installed from the disc the installer runs from.
const char kCurrentDisc[] = "&1";
// How long messages queued during a set-up (clicks on the minimised page)
// are thrown away once it is done.
constexpr DWORD kDrainMs = 600;
// The waits poll; between two empty looks they sleep this long at most.
constexpr DWORD kPollMs = 20;
} // namespace

bool CStandardDlg::Leaving() const { return m_app.State().exitCode != kExitRunning; }

void CStandardDlg::RunInstallation() {
    InstallerState& s = m_app.State();
    IniTable& texts = s.languageTable;
    HWND page = GetSafeHwnd();
    const std::string title = texts.Value("SYSTEM", "TITLE");
    m_registry.waitingForCompletion = false;
    if (!(m_free > m_needed)) {
        MessageBoxA(page, Text("DISKNOTENOUGH").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        ComputeSizes();
        return;
    }
    int installed = 0, selected = 0;
    for (auto& [index, item] : m_items) {
        if (item->m_checkIndex == 0)
            ++installed;
        else if (item->m_checkIndex > 1)
            ++selected;
    }
    bool restart = false;
    for (auto& [index, item] : m_items) {
        if (Leaving())
            break;
        if (Selected(*item) && InstallEntry(*item, kCurrentDisc, false))
            restart = true;
    }
    // The driver counts as installed by its state, not by its size: a size
    // that is missing from AP.INI must not pass the driver off as installed.
    const bool driverInstalled = !m_driver || m_driver->m_checkIndex == 0;
    if (!driverInstalled && !Leaving()) {
        bool install = true;
        if (m_type != 3 && ListsApplications() && installed == 0 && selected == 0)
            install = MessageBoxA(page, Text("MESSAGE A").c_str(), title.c_str(), MB_OKCANCEL | MB_ICONWARNING) !=
                      IDCANCEL;
        if (install && !s.apTable.Value("DEVICE", "INSTALL").empty() && InstallEntry(*m_driver, kCurrentDisc, true))
            restart = true;
    } else if (driverInstalled) {
        const int count = static_cast<int>(m_items.size());
        if (installed == count)
            MessageBoxA(page, Text("ALL INSTALLED").c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
        else if (installed == 0 && selected == 0)
            MessageBoxA(page, Text("MESSAGE B").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        else if (installed > 0 && selected == 0)
            MessageBoxA(page, Text("MESSAGE C").c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    }
    if (restart && !Leaving()) {
        CCompleteDlg complete(m_app, page);
        // After "restart now" the system is going down: the installer leaves
        // its menu at once, without asking again.
        if (complete.DoModal() == CCompleteDlg::kRestartNow)
            m_app.EndMenuLoop(kExitLeave);
    }
    if (!Leaving())
        ComputeSizes();
}

bool CStandardDlg::InstallEntry(IButton& entry, const std::string& discMarker, bool requireValue) {
    InstallerState& s = m_app.State();
    HWND page = GetSafeHwnd();
    std::string expanded = entry.m_ownerText;
    std::string program = m_app.ExpandInstallSpec(expanded);
    TrimText(program);
    program = s.programFolder + program;
    std::string parameters = AfterLastComma(expanded);
    TrimText(parameters);

    std::string question = s.languageTable.Value("SOFTWARE", "CHANGCD");
    bool start = true;
    if (question.find("%1") == std::string::npos) {
        MessageBoxA(page, "[SOFTWARE] ChangCD error", "Error", MB_OK | MB_ICONERROR);
        question += "%1";
        start = false;
    }
    if (start && expanded.find(discMarker) == std::string::npos) {
        const size_t amp = expanded.find('&');
        const std::string disc = amp == std::string::npos || amp + 1 >= expanded.size()
                                     ? std::string()
                                     : expanded.substr(amp + 1, 1);
        ReplaceAll(question, "%1", disc);
        if (MessageBoxA(page, question.c_str(), s.languageTable.Value("SYSTEM", "TITLE").c_str(),
                        MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
            start = false;
    }

    m_registry.waitingForCompletion = true;
    ShowWindow(page, SW_MINIMIZE);
    EnableWindow(page, FALSE);
    const size_t at = expanded.find('@');
    if (start && at != std::string::npos && !Leaving()) {
        const int launch = atoi(expanded.substr(at + 1, 3).c_str());
        ShellStart setup;
        setup.verb = "open";
        setup.file = program.c_str();
        setup.parameters = parameters.c_str();
        if (launch == 0) {
            if (StartThroughShell(setup).started) {
                WaitForCompletionMessage();
                DrainMessages();
            } else {
                MessageBoxA(page, "Execute can't run", "ERROR", MB_OK | MB_ICONERROR);
            }
        } else if (launch == 1) {
            setup.wantProcess = true;
            ShellStartResult started = StartThroughShell(setup);
            if (!started.started) {
                MessageBoxA(page, "Execute can't run", "ERROR", MB_OK | MB_ICONERROR);
            } else if (started.process) {
                // Polls the process and handles the page's messages meanwhile;
                // a user who leaves the installer ends the wait.
                const HANDLE process = started.process.get();
                bool quit = false;
                WPARAM quitCode = 0;
                while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && !Leaving()) {
                    MsgWaitForMultipleObjects(1, &process, FALSE, kPollMs, QS_ALLINPUT);
                    PumpMessages(quit, quitCode);
                }
                if (quit)
                    PostQuitMessage(static_cast<int>(quitCode));
            }
        }
    }
    bool restart = false;
    if (CheckInstallMark(expanded, requireValue, kMarkTest) == 0) {
        restart = expanded.find("#1") != std::string::npos;
        SetInstalled(entry);
        RefreshControl(page, entry.GetSafeHwnd());
    }
    EnableWindow(page, TRUE);
    ShowWindow(page, SW_SHOWNORMAL);
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(page);
    return restart;
}

void CStandardDlg::WaitForCompletionMessage() {
    bool quit = false;
    WPARAM quitCode = 0;
    while (m_registry.waitingForCompletion) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_QUIT) {
            // Kept for the menu loop, which ends on it.
            quit = true;
            quitCode = message.wParam;
            m_registry.waitingForCompletion = false;
            continue;
        }
        if (message.message == m_completionMessage)
            m_registry.waitingForCompletion = false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

void CStandardDlg::DrainMessages() {
    bool quit = false;
    WPARAM quitCode = 0;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start <= kDrainMs - 1) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(kPollMs / 2);
            continue;
        }
        if (message.message == WM_QUIT) {
            quit = true;
            quitCode = message.wParam;
        } else if (message.message == WM_PAINT) {
            // Thrown away, a paint would come back at once: let it paint.
            DispatchMessageA(&message);
        }
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
    // The wake-up of a menu loop that is to end may have gone with the rest.
    if (Leaving())
        m_app.EndMenuLoop(m_app.State().exitCode);
}

// Messages go on during a set-up: the user may leave the installer, and a
// set-up may send its completion message to the page.
#include "install/ui/install_run.h"

#include <cstdlib>
#include <string>

#include "framework/process_waits.h"
#include "framework/shell_start.h"
#include "install/core/install_app.h"
#include "install/core/install_spec.h"

namespace {
// Every entry is installed from the disc the installer runs from.
const char kCurrentDisc[] = "&1";
// How long messages queued during a set-up (clicks on the minimised page)
// are thrown away once it is done.
constexpr DWORD kDrainMs = 600;
// The waits poll; between two empty looks they sleep this long at most.
constexpr DWORD kPollMs = 20;
} // namespace

CSetupRun::CSetupRun(CInstallApp& app, PageRegistry& registry, HWND page)
    : m_app(app), m_registry(registry), m_page(page) {}

bool CSetupRun::Leaving() const { return m_app.State().exitCode != kExitRunning; }

CSetupRun::Outcome CSetupRun::Run(const std::string& installLine, bool requireValue) {
    InstallerState& s = m_app.State();
    HWND page = m_page;
    std::string expanded = installLine;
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
    if (start && expanded.find(kCurrentDisc) == std::string::npos) {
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
    if (start && !Leaving())
        Start(expanded, program, parameters);
    Outcome outcome;
    if (CheckInstallMark(expanded, requireValue, kMarkTest) == 0) {
        outcome.installed = true;
        outcome.restart = expanded.find("#1") != std::string::npos;
    }
    EnableWindow(page, TRUE);
    ShowWindow(page, SW_SHOWNORMAL);
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(page);
    return outcome;
}

void CSetupRun::Start(const std::string& expanded, const std::string& program, const std::string& parameters) {
    HWND page = m_page;
    const size_t at = expanded.find('@');
    if (at == std::string::npos)
        return;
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

void CSetupRun::WaitForCompletionMessage() {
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
        if (message.message == m_registry.completionMessage)
            m_registry.waitingForCompletion = false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

void CSetupRun::DrainMessages() {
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

#include "framework/app.h"

#include <algorithm>

#include "framework/dialog.h"
#include "framework/paths.h"

CApp* CApp::s_app = nullptr;

CApp::CApp() { s_app = this; }

CApp::~CApp() {
    if (s_app == this)
        s_app = nullptr;
}

int CApp::Main(HINSTANCE instance, const char* commandLine) {
    m_instance = instance;
    m_commandLine = commandLine;
    m_appName = ProgramName();
    if (InitInstance())
        Run();
    return ExitInstance();
}

BOOL CApp::PreTranslateMessage(MSG* message) {
    // The dialog that holds the target window, or that is the target, gets it first.
    for (CDialogBase* dialog : std::vector<CDialogBase*>(m_modeless)) {
        HWND window = dialog->GetSafeHwnd();
        if (!window || (message->hwnd != window && !IsChild(window, message->hwnd)))
            continue;
        if (dialog->PreTranslateMessage(message))
            return TRUE;
        return IsDialogMessageA(window, message);
    }
    return FALSE;
}

int CApp::Run() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (message.message == WM_QUIT)
        m_exitCode = static_cast<int>(message.wParam);
    return m_exitCode;
}

CString CApp::GetProgramFolder() const { return ModuleFolder(m_instance); }

int CApp::ShowMessage(const char* text, UINT style) {
    HWND owner = m_mainWnd ? m_mainWnd->GetSafeHwnd() : nullptr;
    return MessageBoxA(owner, text, m_appName, style);
}

void CApp::AddModeless(CDialogBase* dialog) { m_modeless.push_back(dialog); }

void CApp::RemoveModeless(CDialogBase* dialog) {
    m_modeless.erase(std::remove(m_modeless.begin(), m_modeless.end(), dialog), m_modeless.end());
    if (m_mainWnd == dialog)
        m_mainWnd = nullptr;
}

CString LoadResString(UINT id) {
    HINSTANCE module = CApp::Get() ? CApp::Get()->GetResourceModule() : GetModuleHandleA(nullptr);
    char buffer[4096] = "";
    int length = LoadStringA(module, id, buffer, sizeof(buffer));
    return CString(buffer, length > 0 ? length : 0);
}

CString ProgramName() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

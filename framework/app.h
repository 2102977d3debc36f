// The application object: instance start-up and exit, the module that
// resources come from and the message loop that gives modeless dialogs their
// PreTranslateMessage.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/string.h"

class CDialogBase;

class CApp {
public:
    CApp();
    virtual ~CApp();
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // The one application object of the process.
    static CApp* Get() { return s_app; }

    // Start-up, message loop, exit; the result is the process's exit code.
    int Main(HINSTANCE instance, const char* commandLine);

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return m_exitCode; }
    // Offered every message before it is dispatched; true means handled.
    virtual BOOL PreTranslateMessage(MSG* message);
    int Run();

    HINSTANCE GetInstance() const { return m_instance; }
    HINSTANCE GetResourceModule() const { return m_resources ? m_resources : m_instance; }
    void SetResourceModule(HINSTANCE module) { m_resources = module; }
    const CString& GetCommandLine() const { return m_commandLine; }
    CString GetProgramFolder() const;

    // The caption of the framework's own message boxes; the program's file
    // name until the program sets another.
    const CString& GetAppName() const { return m_appName; }
    void SetAppName(const char* name) { m_appName = name; }
    int ShowMessage(const char* text, UINT style = MB_OK);

    CDialogBase* GetMainWnd() const { return m_mainWnd; }
    void SetMainWnd(CDialogBase* dialog) { m_mainWnd = dialog; }

    void AddModeless(CDialogBase* dialog);
    void RemoveModeless(CDialogBase* dialog);

private:
    static CApp* s_app;
    HINSTANCE m_instance = nullptr;
    HINSTANCE m_resources = nullptr;
    CString m_commandLine;
    CString m_appName;
    CDialogBase* m_mainWnd = nullptr;
    std::vector<CDialogBase*> m_modeless;
    int m_exitCode = 0;
};

// A string from the current resource module (empty when it has none).
CString LoadResString(UINT id);

// The running program's file name without folder and extension.
CString ProgramName();

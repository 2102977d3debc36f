#include "install/core/install_app.h"

#include <commctrl.h>

#include <memory>

#include "framework/dialog.h"
#include "install/core/language.h"
#include "install/core/main_menu.h"
#include "install/core/os_code.h"
#include "install/core/system_paths.h"

BOOL CInstallApp::InitInstance() {
    // 1. Common controls.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // 2. The program's own resources, no resource library.
    m_state.defaultResources = GetInstance();
    m_state.resourceLibrary = nullptr;
    SetResourceModule(m_state.defaultResources);
    // 3. Program folder.
    char module[MAX_PATH + 1] = "";
    GetModuleFileNameA(GetInstance(), module, MAX_PATH);
    m_state.programFolder = FolderOf(module);
    m_state.commandLine = GetCommandLine().c_str();
    // 4. OS code.
    m_state.osCode = GetOsCode();
    // 5. Language key.
    m_state.languageId = ChooseStartupLanguage(m_state.programFolder + "Model.ini");
    m_state.languageKey = FormLanguageKey(m_state.languageId);
    // 6. Model.ini; no found models.
    m_state.modelTable.Clear();
    m_state.modelTable.LoadIniTable(m_state.programFolder + "Model.ini");
    m_state.foundModels.clear();
    // 7. The model, or the end.
    if (DetectModel())
        RunMenuLoop(); // 8.
    Finish();          // 10.
    return FALSE;
}

void CInstallApp::RunMenuLoop() {
    do {
        m_state.exitCode = kExitRunning;
        // Step 9: the install path.
        m_state.installPath = ExpandInstallPath(m_state.modelTable.Value("INSTALL", "PATH"), SystemDrive(),
                                                [] { return ProgramFilesFolder(SystemDrive()); });
        if (!m_state.programIcon)
            m_state.programIcon = static_cast<HICON>(LoadImageA(nullptr, (m_state.modelFolder + "install.ico").c_str(),
                                                                IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        std::unique_ptr<CDialogBase> page = CreateMainMenuPage(*this);
        if (!page || !page->Create()) // no main menu page yet: the start-up is done
            return;
        HWND window = page->GetSafeHwnd();
        SetMainWnd(page.get());
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
        BringWindowToTop(window);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (m_state.exitCode != kExitRunning)
                break;
            if (PreTranslateMessage(&message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        page.reset(); // destroys the page's window
        SetMainWnd(nullptr);
        ReloadConfiguration(true);
    } while (m_state.exitCode == kExitRebuild);
}

void CInstallApp::Finish() {
    if (m_state.programIcon) {
        DestroyIcon(m_state.programIcon);
        m_state.programIcon = nullptr;
    }
    ReleaseResourceLibrary();
    HWND desktop = GetDesktopWindow();
    InvalidateRect(desktop, nullptr, TRUE);
    UpdateWindow(desktop);
    ReleaseInterfaceResources();
}

void CInstallApp::ReleaseResourceLibrary() {
    if (m_state.resourceLibrary) {
        FreeLibrary(m_state.resourceLibrary);
        m_state.resourceLibrary = nullptr;
    }
    SetResourceModule(m_state.defaultResources);
}

std::string CInstallApp::LanguageFolder(const std::string& languageKey) {
    return m_state.modelFolder + BeforeFirstComma(m_state.apTable.Value("LANGUAGE", languageKey));
}

void CInstallApp::SetModelFolder(const std::string& identifier) {
    m_state.modelFolder = m_state.programFolder + m_state.modelTable.Value("MODEL NAME", identifier) + "\\";
}

HMODULE CInstallApp::LoadLanguageLibrary(const std::string& languageKey) {
    std::string path = LanguageFolder(languageKey) + "\\Language.Dll";
    if (!FileExists(path))
        return nullptr;
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

bool CInstallApp::ReloadConfiguration(bool withResources) {
    ReleaseResourceLibrary();
    m_state.apTable.Clear();
    if (!m_state.apTable.LoadIniTable(m_state.modelFolder + "AP.INI"))
        return false;
    if (!m_state.apTable.HasKey("LANGUAGE", m_state.languageKey))
        m_state.languageKey = m_state.apTable.Value("LANGUAGE", "DEFAULT");
    if (withResources) {
        HMODULE library = LoadLanguageLibrary(m_state.languageKey);
        if (!library) {
            m_state.languageKey = m_state.apTable.Value("LANGUAGE", "DEFAULT");
            library = LoadLanguageLibrary(m_state.languageKey);
        }
        if (library) {
            m_state.resourceLibrary = library;
            SetResourceModule(library);
        }
    }
    m_state.languageTable.Clear();
    m_state.languageTable.LoadIniTable(LanguageFolder(m_state.languageKey) + "\\Language.ini");
    return true;
}

std::string CInstallApp::ExpandInstallSpec(std::string& spec) {
    SpecContext context;
    context.systemDrive = WindowsDrive();
    context.programFiles = [drive = context.systemDrive] { return ProgramFilesFolder(drive); };
    context.installPath = m_state.installPath;
    context.languageId = atoi(m_state.languageKey.c_str());
    context.languageCode = AfterFirstComma(m_state.apTable.Value("LANGUAGE", m_state.languageKey));
    return ::ExpandInstallSpec(spec, context);
}

std::string CInstallApp::DisplayModel() {
    if (m_state.singleModel)
        return m_state.currentModel;
    auto found = m_state.foundModels.find(m_state.selectedModel);
    return found == m_state.foundModels.end() ? std::string() : found->second;
}

void CInstallApp::SubstituteModelNames(std::string& text) {
    ::SubstituteModelNames(text, m_state.modelTable, DisplayModel(), m_state.languageKey);
}

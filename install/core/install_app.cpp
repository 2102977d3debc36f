/*
 * Carries the whole run of the installer inside InitInstance, which fills the shared state, lets
 * DetectModel settle the model, runs the menu loop and cleans up. Most steps build on earlier
 * ones: the program folder leads to Model.ini, the model folder to AP.INI, and that to the
 * language folder. ReloadConfiguration repeats the last two whenever the model folder or the
 * language key may have changed.
 */
#include "install/core/install_app.h"

#include <commctrl.h>

#include <memory>

#include "framework/dialog.h"
#include "framework/paths.h"
#include "install/core/language.h"
#include "install/core/os_code.h"
#include "install/core/system_paths.h"

BOOL CInstallApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The program's own resources until a "Language.Dll" is loaded.
    m_state.defaultResources = GetInstance();
    m_state.resourceLibrary.reset();
    SetResourceModule(m_state.defaultResources);
    m_state.programFolder = ModuleFolder(GetInstance()).c_str();
    m_state.commandLine = GetCommandLine().c_str();
    m_state.osCode = GetOsCode();
    m_state.languageId = ChooseStartupLanguage(m_state.programFolder + "Model.ini");
    m_state.languageKey = FormLanguageKey(m_state.languageId);
    m_state.modelTable.Clear();
    m_state.modelTable.LoadIniTable(m_state.programFolder + "Model.ini");
    m_state.foundModels.clear();
    if (DetectModel())
        RunMenuLoop();
    Finish();
    return FALSE;
}

void CInstallApp::RunMenuLoop() {
    do {
        // Cleared each round; a kExitRebuild left from the last one would end the new loop at its
        // first message.
        m_state.exitCode = kExitRunning;
        m_state.installPath = ExpandInstallPath(m_state.modelTable.Value("INSTALL", "PATH"), SystemDrive(),
                                                [] { return ProgramFilesFolder(SystemDrive()); });
        // Loaded once and kept when the menu is built again.
        if (!m_state.programIcon)
            m_state.programIcon.reset(static_cast<HICON>(LoadImageA(nullptr, (m_state.modelFolder + "install.ico").c_str(),
                                                                    IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
        std::unique_ptr<CDialogBase> page = m_pages.createMainMenu ? m_pages.createMainMenu(*this) : nullptr;
        if (!page || !page->Create()) // no main menu page: the start-up is done
            return;
        HWND window = page->GetSafeHwnd();
        SetMainWnd(page.get());
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
        BringWindowToTop(window);
        MSG message;
        // Zero (WM_QUIT) and -1 (an error) both end the loop; the exit code is then still
        // kExitRunning, so no rebuild follows.
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            // Tested only once a message has arrived, which is why EndMenuLoop posts one. The
            // message that woke the loop is dropped.
            if (m_state.exitCode != kExitRunning)
                break;
            if (PreTranslateMessage(&message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The window must go before ReloadConfiguration frees the library its resources may come
        // from.
        page.reset(); // destroys the page's window
        SetMainWnd(nullptr);
        ReloadConfiguration(true);
    } while (m_state.exitCode == kExitRebuild);
}

void CInstallApp::EndMenuLoop(int exitCode) {
    // Stored before posting, so the loop sees it on waking. Pages must call this on the loop's own
    // thread, since the message goes to the calling thread.
    m_state.exitCode = exitCode;
    // A message for the thread, not for a window that may be gone by now.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void CInstallApp::Finish() {
    m_state.programIcon.reset();
    ReleaseResourceLibrary();
    HWND desktop = GetDesktopWindow();
    InvalidateRect(desktop, nullptr, TRUE);
    UpdateWindow(desktop);
    if (m_pages.releaseShared)
        m_pages.releaseShared();
}

void CInstallApp::ReleaseResourceLibrary() {
    // The default module is set first, so resources are never looked up in a freed library.
    SetResourceModule(m_state.defaultResources);
    m_state.resourceLibrary.reset();
}

std::string CInstallApp::LanguageFolder(const std::string& languageKey) {
    // With the entry "English,1033" this gives the model folder followed by "English", without a
    // trailing backslash.
    return m_state.modelFolder + BeforeFirstComma(m_state.apTable.Value("LANGUAGE", languageKey));
}

void CInstallApp::SetModelFolder(const std::string& identifier) {
    // An unknown identifier gives an empty name and so a folder that is no model's; the detection
    // loops check the name first.
    m_state.modelFolder = m_state.programFolder + m_state.modelTable.Value("MODEL NAME", identifier) + "\\";
}

HMODULE CInstallApp::LoadLanguageLibrary(const std::string& languageKey) {
    std::string path = LanguageFolder(languageKey) + "\\Language.Dll";
    if (!FileExists(path.c_str()))
        return nullptr;
    // Loaded as data: its resources can be read, but none of its code runs.
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

bool CInstallApp::ReloadConfiguration(bool withResources) {
    ReleaseResourceLibrary();
    m_state.apTable.Clear();
    // On failure the program's own resources are active, AP.INI's table is empty and the language
    // table keeps its old content.
    if (!m_state.apTable.LoadIniTable(m_state.modelFolder + "AP.INI"))
        return false;
    // HasKey is used because Value would add the missing key as an empty entry.
    if (!m_state.apTable.HasKey("LANGUAGE", m_state.languageKey))
        m_state.languageKey = m_state.apTable.Value("LANGUAGE", "DEFAULT");
    if (withResources) {
        HMODULE library = LoadLanguageLibrary(m_state.languageKey);
        if (!library) {
            // A language without a library gives way to the default one. The key changes with it,
            // so Language.ini below is read from the same folder as the resources.
            m_state.languageKey = m_state.apTable.Value("LANGUAGE", "DEFAULT");
            library = LoadLanguageLibrary(m_state.languageKey);
        }
        if (library) {
            m_state.resourceLibrary.reset(library);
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
    // Passed as a function, so the folder is looked up only when a specification contains "%2".
    context.programFiles = [drive = context.systemDrive] { return ProgramFilesFolder(drive); };
    context.installPath = m_state.installPath;
    context.languageId = atoi(m_state.languageKey.c_str());
    context.languageCode = AfterFirstComma(m_state.apTable.Value("LANGUAGE", m_state.languageKey));
    return ::ExpandInstallSpec(spec, context);
}

std::string CInstallApp::DisplayModel() {
    if (m_state.singleModel)
        return m_state.currentModel;
    // Searched with find, because indexing would add an empty model for an unknown index.
    auto found = m_state.foundModels.find(m_state.selectedModel);
    return found == m_state.foundModels.end() ? std::string() : found->second;
}

void CInstallApp::SubstituteModelNames(std::string& text) {
    ::SubstituteModelNames(text, m_state.modelTable, DisplayModel(), m_state.languageKey);
}

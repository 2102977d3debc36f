// The installer's application object: start-up in its fixed order, the
// process-wide installer state, ReloadConfiguration and the menu loop.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "framework/app.h"
#include "framework/handles.h"
#include "install/core/ini_table.h"
#include "install/core/install_spec.h"
#include "install/core/installer_pages.h"

// Exit codes of the menu loop.
constexpr int kExitRunning = 0;
constexpr int kExitLeave = 1;
constexpr int kExitRebuild = 240;

struct InstallerState {
    int osCode = 0;
    LANGID languageId = 0;   // the identifier chosen at start-up
    std::string languageKey; // "%.4d"
    IniTable modelTable;
    IniTable apTable;
    IniTable languageTable;
    std::string modelFolder;   // with a trailing backslash
    std::string programFolder; // with a trailing backslash
    std::string installPath;
    std::string currentModel;
    std::map<int, std::string> foundModels;
    int selectedModel = 0;
    bool singleModel = false;
    int exitCode = kExitRunning;
    UniqueIcon programIcon;
    UniqueModule resourceLibrary; // the current language's "Language.Dll"
    HINSTANCE defaultResources = nullptr;
    std::string commandLine;
};

class CInstallApp : public CApp {
public:
    explicit CInstallApp(InstallerPages pages = {}) : m_pages(std::move(pages)) {}

    static CInstallApp& Get() { return *static_cast<CInstallApp*>(CApp::Get()); }

    BOOL InitInstance() override;

    InstallerState& State() { return m_state; }

    // AP.INI, the language key, "Language.Dll" (with resources) and Language.ini.
    bool ReloadConfiguration(bool withResources);
    // true when the installer goes on to the menu.
    bool DetectModel();

    // The one way a page ends the menu loop: kExitLeave ends the installer,
    // kExitRebuild builds the menu again. The loop wakes up for it even when
    // the page has destroyed its window and no other message will come.
    void EndMenuLoop(int exitCode);

    // Installation specifications on the installer state.
    std::string ExpandInstallSpec(std::string& spec);
    void SubstituteModelNames(std::string& text);
    // The model whose display names are used: the current model with the
    // single-model flag, else the found model at the selected index.
    std::string DisplayModel();

    // Model folder + the text before the first comma of AP.INI [LANGUAGE] <key>.
    std::string LanguageFolder(const std::string& languageKey);
    // Program folder + Model.ini [MODEL NAME] <identifier> + backslash.
    void SetModelFolder(const std::string& identifier);

private:
    void ReleaseResourceLibrary();
    HMODULE LoadLanguageLibrary(const std::string& languageKey);
    void RunMenuLoop();
    void Finish();

    // Parts of DetectModel.
    bool ModelIniHasModels();
    void CloseLeftOverNotFoundBox();
    void TouchMarksOfNamedModel();
    // false when a model is not defined in [MODEL NAME] (the warning is shown).
    bool DetectConnectedModels();
    // false when the user left the model choice.
    bool ChooseModel();
    void OpenStartFolder();
    // No model found: the driver pre-installation, the Device Manager or the
    // scanner-not-found message.
    void HandleNoModel();
    void PreinstallDriver(const std::string& driverInstaller);
    void CreateModelMark();

    InstallerPages m_pages;
    InstallerState m_state;
};

// scanner model detection and driver pre-installation.
#include <windows.h>

#include "install/core/install_app.h"
#include "install/core/language.h"
#include "install/core/model_dlg.h"
#include "install/core/os_code.h"
#include "install/core/shell_run.h"
#include "install/core/system_paths.h"

namespace {
constexpr size_t kMessageLimit = 259;
constexpr DWORD kNothingInstalled = 0x80000000;
const char kUndefinedSuffix[] = "\nThe above is the model not defined.";

void Warn(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

bool CurrentDirectoryHasCatalogue() {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA("*.cat", &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

// Model.ini [section] <key>, or the entry named by the section's "DEFAULT".
std::string WithDefault(IniTable& table, const char* section, const std::string& key) {
    std::string value = table.Value(section, key);
    if (value.empty())
        value = table.Value(section, table.Value(section, "DEFAULT"));
    return value;
}
} // namespace

void CInstallApp::CreateMark() {
    std::string spec = m_state.apTable.Value("DEVICE", "INSTALL");
    ExpandInstallSpec(spec);
    CheckInstallMark(spec, false, kMarkCreate);
}

bool CInstallApp::DetectModel() {
    InstallerState& s = m_state;
    IniTable& model = s.modelTable;
    // 1. Model.ini checks.
    const int m = model.KeyCount("MODEL");
    const int n = model.KeyCount("MODEL NAME");
    if (m == 0 || n == 0) {
        Warn(m == 0 && n == 0 ? "[Model] & [Model Name] section is empty."
             : m == 0         ? "[Model] section is empty."
                              : "[Model Name] section is empty.",
             "Warning");
        return false;
    }
    // 2. A left-over scanner-not-found box of an earlier run.
    std::string leftOver = BeforeFirstComma(model.Value("SCANNER NOT FOUND", s.languageKey));
    if (!leftOver.empty()) {
        if (HWND box = FindWindowA(nullptr, leftOver.c_str()))
            SendMessageTimeoutA(box, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    }
    // 3. A model named on the command line.
    const std::string& commandLine = s.commandLine;
    bool named = false;
    if (!model.Value("MODEL NAME", commandLine).empty()) {
        s.foundModels[0] = ToUpperMultiByte(commandLine);
        named = true;
    }
    const IniTable::Section models = model.GetSection("MODEL"); // a copy: lookups add entries
    if (named) {
        // 4. Marks of the named model (created) and the others (tested only).
        for (const auto& entry : models) {
            const std::string& identifier = entry.second;
            if (model.Value("MODEL NAME", identifier).empty())
                continue;
            SetModelFolder(identifier);
            ReloadConfiguration(false);
            std::string spec = s.apTable.Value("DEVICE", "INSTALL");
            ExpandInstallSpec(spec);
            CheckInstallMark(spec, false, identifier == s.foundModels[0] ? kMarkCreate : kMarkTestOnly);
        }
    } else {
        // 5. Detection.
        s.singleModel = m < 2;
        std::string undefined;
        bool anyUndefined = false;
        const bool offerAll = atoi(model.Value("INSTALL", "INSTALL MODE").c_str()) == 1;
        for (const auto& entry : models) {
            const std::string& identifier = entry.second;
            if (model.Value("MODEL NAME", identifier).empty()) {
                anyUndefined = true;
                if (undefined.size() + identifier.size() + 1 + sizeof(kUndefinedSuffix) - 1 <= kMessageLimit)
                    undefined += identifier + "\n";
                continue;
            }
            SetModelFolder(identifier);
            ReloadConfiguration(false);
            std::string spec = s.apTable.Value("DEVICE", "INSTALL");
            ExpandInstallSpec(spec);
            s.currentModel = identifier;
            if (offerAll) {
                s.foundModels[static_cast<int>(s.foundModels.size())] = identifier;
                continue;
            }
            if (CheckInstallMark(spec, false, kMarkTest) == 0)
                s.foundModels[static_cast<int>(s.foundModels.size())] = identifier;
            if (!commandLine.empty())
                CheckInstallMark(spec, false, kMarkCreate);
        }
        if (anyUndefined) {
            Warn(undefined + kUndefinedSuffix, "Warning");
            return false;
        }
    }
    // 6. The language key from the language identifier.
    s.languageKey = FormLanguageKey(s.languageId);
    // 7. No model found.
    if (s.foundModels.empty()) {
        HandleNoModel();
        return false;
    }
    // 8. Model choice.
    if (!ChooseModel())
        return false;
    // 9. Start-up actions for the chosen model.
    if (named) {
        std::string start = s.languageTable.Value("SYSTEM", "START");
        if (!start.empty()) {
            ShellStartResult opened = ShellOpen(s.programFolder + start + "\\", "", true);
            WaitForProcessEnd(opened.process);
        }
    }
    CreateMark();
    return true;
}

bool CInstallApp::ChooseModel() {
    InstallerState& s = m_state;
    SetModelFolder(s.foundModels[0]);
    const size_t count = s.foundModels.size();
    if (count >= 2) {
        ModelDlg dialog(count == 2 ? kModelDlgTwo : kModelDlgMany, *this);
        if (dialog.DoModal() != 0)
            return false;
    }
    SetModelFolder(s.foundModels[s.selectedModel]);
    ReloadConfiguration(true);
    return true;
}

void CInstallApp::HandleNoModel() {
    InstallerState& s = m_state;
    IniTable& model = s.modelTable;
    // 10. The scanner-not-found texts.
    std::string notFound = WithDefault(model, "SCANNER NOT FOUND", s.languageKey);
    std::string caption = BeforeFirstComma(notFound);
    std::string message = AfterFirstComma(notFound);
    // 11. Not Windows 7.
    if (!IsWindows7OsCode(s.osCode)) {
        Warn(message, caption);
        return;
    }
    // 12. Windows 7.
    std::string demo = WithDefault(model, "WIN7 INSTALL DEMO", s.languageKey);
    std::string installer = s.programFolder + (Is64BitOsCode(s.osCode) ? "dpinst64.exe" : "dpinst.exe");
    if (s.singleModel && FileExists(installer)) {
        std::string parameters = model.Value("INSTALL", "DPINST CMDLINE");
        if (parameters.empty())
            parameters = CurrentDirectoryHasCatalogue() ? "/q /SA" : "/SA";
        ShellStartResult started = ShellOpen(installer, parameters, true);
        unsigned long code = WaitForProcessEnd(started.process);
        if (code == kNothingInstalled || s.currentModel.empty())
            return;
        ReloadConfiguration(true);
        CreateMark();
        std::string& title = s.languageTable.Value("SYSTEM", "TITLE");
        SubstituteModelNames(title);
        if (!FindWindowA(nullptr, title.c_str())) {
            ShellOpen(s.programFolder + "Install.exe", "", true); // not awaited
        }
        return;
    }
    ShellOpen("devmgmt.msc", "", true);
    Sleep(1000);
    if (!demo.empty() && FileExists(s.programFolder + demo))
        ShellOpen(s.programFolder + demo, "", true);
    else
        Warn(message, caption);
}

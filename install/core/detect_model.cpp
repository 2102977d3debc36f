// Scanner model detection and the driver pre-installation.
#include <windows.h>

#include <utility>

#include "framework/paths.h"
#include "framework/shell_start.h"
#include "install/core/driver_installer.h"
#include "install/core/install_app.h"
#include "install/core/language.h"
#include "install/core/os_code.h"
#include "install/core/top_level_window.h"

namespace {
// The longest message of the undefined-models warning, in characters.
constexpr size_t kMessageLimit = 259;
// The leading line break sets the sentence apart from the list, since each listed name already
// ends with one. With 36 characters here, 223 of the 259 remain for the names.
const char kUndefinedSuffix[] = "\nThe above is the model not defined.";

void Warn(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

// Opens `file` through the shell, shown normally; the started process, if the
// shell reports one.
UniqueHandle Open(const std::string& file) {
    ShellStart start;
    start.verb = "open";
    start.file = file.c_str();
    start.wantProcess = true;
    // The handle is moved out of the temporary result, so the caller owns it; a caller that
    // ignores it drops it at once.
    return std::move(StartThroughShell(start).process);
}

// Model.ini [section] <key>, or the entry named by the section's "DEFAULT".
std::string WithDefault(IniTable& table, const char* section, const std::string& key) {
    // "DEFAULT" holds the name of another key, not a text: with DEFAULT=1033 and no entry for
    // 1031, the text of 1033 is returned.
    std::string value = table.Value(section, key);
    if (value.empty())
        value = table.Value(section, table.Value(section, "DEFAULT"));
    return value;
}
} // namespace

void CInstallApp::CreateModelMark() {
    // Works on a copy, so the table keeps its placeholders. ReloadConfiguration must have read the
    // AP.INI of the wanted model before, as the mark comes from whichever table is loaded.
    std::string spec = m_state.apTable.Value("DEVICE", "INSTALL");
    ExpandInstallSpec(spec);
    CheckInstallMark(spec, false, kMarkCreate);
}

bool CInstallApp::DetectModel() {
    InstallerState& s = m_state;
    // The sections are counted before any lookup, because looking up a missing key adds an empty
    // entry that would be counted too.
    if (!ModelIniHasModels())
        return false;
    CloseLeftOverNotFoundBox();
    // A model named on the command line, exactly as a [MODEL NAME] key.
    const bool named = !s.modelTable.Value("MODEL NAME", s.commandLine).empty();
    if (named) {
        // Must be set before the marks are touched: TouchMarksOfNamedModel compares every
        // identifier with this entry.
        s.foundModels[0] = ToUpperMultiByte(s.commandLine);
        TouchMarksOfNamedModel();
    } else if (!DetectConnectedModels()) {
        return false;
    }
    // Reading the models' configurations may have replaced the key by some model's default. It is
    // formed again so that the chosen model, or the not-found message, starts from the start-up
    // language.
    s.languageKey = FormLanguageKey(s.languageId);
    if (s.foundModels.empty()) {
        HandleNoModel();
        return false;
    }
    if (!ChooseModel())
        return false;
    if (named)
        OpenStartFolder();
    // Comes after ChooseModel, which loads the AP.INI of the chosen model.
    CreateModelMark();
    return true;
}

bool CInstallApp::ModelIniHasModels() {
    const int models = m_state.modelTable.KeyCount("MODEL");
    const int names = m_state.modelTable.KeyCount("MODEL NAME");
    if (models != 0 && names != 0)
        return true;
    Warn(models == 0 && names == 0 ? "[Model] & [Model Name] section is empty."
         : models == 0             ? "[Model] section is empty."
                                   : "[Model Name] section is empty.",
         "Warning");
    return false;
}

void CInstallApp::CloseLeftOverNotFoundBox() {
    const std::string caption = BeforeFirstComma(m_state.modelTable.Value("SCANNER NOT FOUND", m_state.languageKey));
    if (caption.empty())
        return;
    if (HWND box = FindTopLevelWindowTitled(caption))
        SendMessageTimeoutA(box, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
}

void CInstallApp::TouchMarksOfNamedModel() {
    InstallerState& s = m_state;
    const IniTable::Section models = s.modelTable.GetSection("MODEL"); // a copy: lookups add entries
    for (const auto& entry : models) {
        const std::string& identifier = entry.second;
        if (s.modelTable.Value("MODEL NAME", identifier).empty())
            continue;
        SetModelFolder(identifier);
        ReloadConfiguration(false);
        std::string spec = s.apTable.Value("DEVICE", "INSTALL");
        ExpandInstallSpec(spec);
        // Only the named model's key may be created; for the others the key is at most opened, and
        // the result is not used.
        CheckInstallMark(spec, false, identifier == s.foundModels[0] ? kMarkCreate : kMarkTestOnly);
    }
}

bool CInstallApp::DetectConnectedModels() {
    InstallerState& s = m_state;
    IniTable& model = s.modelTable;
    const IniTable::Section models = model.GetSection("MODEL"); // a copy: lookups add entries
    // ModelIniHasModels has ruled out an empty section, so this means exactly one model. The flag
    // stays false for a model named on the command line.
    s.singleModel = models.size() < 2;
    std::string undefined;
    bool anyUndefined = false;
    // Mode 1 offers every defined model without asking the registry; a missing entry reads as 0.
    const bool offerAll = atoi(model.Value("INSTALL", "INSTALL MODE").c_str()) == 1;
    for (const auto& entry : models) {
        const std::string& identifier = entry.second;
        // [MODEL NAME] keys were upper-cased on loading while the values of [MODEL] keep their
        // case, so an identifier with lower-case letters counts as undefined.
        if (model.Value("MODEL NAME", identifier).empty()) {
            anyUndefined = true;
            // A name that would overflow the message is left out, but a shorter one after it may
            // still fit: 22 names of nine characters take 220 of the 223, leaving room for one of
            // two.
            if (undefined.size() + identifier.size() + 1 + sizeof(kUndefinedSuffix) - 1 <= kMessageLimit)
                undefined += identifier + "\n";
            continue;
        }
        SetModelFolder(identifier);
        ReloadConfiguration(false);
        std::string spec = s.apTable.Value("DEVICE", "INSTALL");
        ExpandInstallSpec(spec);
        // Ends up as the last defined model, which is the right one for PreinstallDriver because
        // that runs only with a single model.
        s.currentModel = identifier;
        if (offerAll) {
            // The size before the insertion is the new index, so the models are numbered 0, 1, 2
            // without gaps, as selectedModel expects.
            s.foundModels[static_cast<int>(s.foundModels.size())] = identifier;
            continue;
        }
        // Tested before the creation below; otherwise a key made in this run would count as a
        // found model.
        if (CheckInstallMark(spec, false, kMarkTest) == 0)
            s.foundModels[static_cast<int>(s.foundModels.size())] = identifier;
        if (!s.commandLine.empty())
            CheckInstallMark(spec, false, kMarkCreate);
    }
    // One undefined model stops the start-up, even when others were found.
    if (anyUndefined) {
        Warn(undefined + kUndefinedSuffix, "Warning");
        return false;
    }
    return true;
}

bool CInstallApp::ChooseModel() {
    InstallerState& s = m_state;
    SetModelFolder(s.foundModels[0]);
    // One model needs no question and keeps index 0. With several, a missing page counts as the
    // user leaving.
    if (s.foundModels.size() >= 2 && !(m_pages.chooseModel && m_pages.chooseModel(*this)))
        return false;
    // The page must leave an index that exists in foundModels; another one would add an empty name
    // here.
    SetModelFolder(s.foundModels[s.selectedModel]);
    ReloadConfiguration(true);
    return true;
}

void CInstallApp::OpenStartFolder() {
    const std::string start = m_state.languageTable.Value("SYSTEM", "START");
    if (start.empty())
        return;
    UniqueHandle process = Open(m_state.programFolder + start + "\\");
    DWORD ignored = 0;
    WaitForProcessEnd(process, ignored);
}

void CInstallApp::HandleNoModel() {
    InstallerState& s = m_state;
    IniTable& model = s.modelTable;
    // The entry is "caption,message". Only the first comma separates, so the message may contain
    // more of them.
    const std::string notFound = WithDefault(model, "SCANNER NOT FOUND", s.languageKey);
    const std::string caption = BeforeFirstComma(notFound);
    const std::string message = AfterFirstComma(notFound);
    if (!IsWindows7OsCode(s.osCode)) {
        Warn(message, caption);
        return;
    }
    const std::string demo = WithDefault(model, "WIN7 INSTALL DEMO", s.languageKey);
    const std::string driverInstaller = s.programFolder + (Is64BitOsCode(s.osCode) ? "dpinst64.exe" : "dpinst.exe");
    if (s.singleModel && FileExists(driverInstaller.c_str())) {
        PreinstallDriver(driverInstaller);
        return;
    }
    Open("devmgmt.msc");
    // Gives the Device Manager a second to appear before the demo or the message follows.
    Sleep(1000);
    if (!demo.empty() && FileExists((s.programFolder + demo).c_str()))
        Open(s.programFolder + demo);
    else
        Warn(message, caption);
}

void CInstallApp::PreinstallDriver(const std::string& driverInstaller) {
    InstallerState& s = m_state;
    std::string parameters = s.modelTable.Value("INSTALL", "DPINST CMDLINE");
    if (parameters.empty())
        parameters = DefaultDriverInstallerParameters();
    // A driver installer that did not run, or whose end could not be read,
    // installed nothing as far as the installer can tell.
    if (RunDriverInstaller(driverInstaller, parameters) == kNothingInstalled || s.currentModel.empty())
        return;
    // The model folder is still that of the single model, left by DetectConnectedModels; the mark
    // and the title below need its tables.
    ReloadConfiguration(true);
    CreateModelMark();
    // A reference into the table, so the substituted title is also what later readers of the table
    // get.
    std::string& title = s.languageTable.Value("SYSTEM", "TITLE");
    SubstituteModelNames(title);
    // This instance ends after HandleNoModel, so a new one takes over unless a window with the
    // title is already open.
    if (!FindTopLevelWindowTitled(title))
        Open(s.programFolder + "Install.exe"); // a fresh instance, not awaited
}

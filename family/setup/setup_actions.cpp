#include "family/setup/setup_actions.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "family/library_names.h"
#include "family/product_layout.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "family/setup/application_lists.h"
#include "family/setup/icon_files.h"
#include "family/setup/language_files.h"
#include "family/setup/logon_start.h"
#include "family/setup/product.h"
#include "family/common_library/product_lookup.h"
#include "family/setup/reg_writer.h"
#include "family/setup/running_programs.h"
#include "family/setup/setting_texts.h"
#include "family/setup/uninstall_entry.h"

namespace {

using namespace family_names;

std::string KnownFolder(int csidl, const char* fallback) {
    char path[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string(path) + "\\";
    return fallback;
}

std::string OwnPath() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n);
}

std::string OwnFolder() {
    const std::string path = OwnPath();
    return path.substr(0, path.find_last_of('\\') + 1);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool MakeFolder(const std::string& folder) {
    int status = SHCreateDirectoryExA(nullptr, folder.substr(0, folder.size() - 1).c_str(), nullptr);
    return status == ERROR_SUCCESS || status == ERROR_ALREADY_EXISTS || status == ERROR_FILE_EXISTS;
}

struct InstalledProduct {
    std::string name, folder, settingsKey, commonFolder;
};

std::vector<InstalledProduct> InstalledProducts() {
    std::vector<InstalledProduct> products;
    UniqueKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductsKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return products;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        std::string path = std::string(kProductsKey) + "\\" + name;
        products.push_back({name, ReadText(HKEY_LOCAL_MACHINE, path, "Program Folder"),
                            ReadText(HKEY_LOCAL_MACHINE, path, "Settings Key"),
                            ReadText(HKEY_LOCAL_MACHINE, path, "Common Folder")});
    }
    return products;
}

bool SameFolder(const std::string& a, const std::string& b) {
    return !a.empty() && common_library::ComparableFolder(a) == common_library::ComparableFolder(b);
}

// Copies name from source to target folder when the source has it; fromName
// when the source keeps it under another name.
bool CopyIfPresent(const std::string& source, const std::string& target, const std::string& name, int& copied,
                   const std::string& fromName = std::string()) {
    const std::string from = source + (fromName.empty() ? name : fromName), to = target + name;
    if (!Exists(from))
        return true;
    if (SameFolder(source, target)) {
        ++copied;
        return true;
    }
    if (!CopyFileWritable(from.c_str(), to.c_str())) {
        std::printf("  cannot copy %s to %s (error %lu)\n", from.c_str(), to.c_str(), GetLastError());
        return false;
    }
    std::printf("  %s\n", to.c_str());
    ++copied;
    return true;
}

std::vector<std::string> ProgramFolderFiles() {
    std::vector<std::string> names(std::begin(product_layout::kProgramFiles), std::end(product_layout::kProgramFiles));
    for (const auto& t : product_layout::kTemplates)
        names.push_back(t.dll);
    return names;
}

const char* const kCommonLibraries[] = {kCommonLibrary, kImageLibrary, kEdgeFillLibrary};

} // namespace

int Install(const SetupOptions& options) {
    Product p;
    p.name = options.product;
    p.folder = options.folder.empty() ? KnownFolder(CSIDL_PROGRAM_FILES, "C:\\Program Files\\") + "Oskarin\\" + p.name + "\\"
                                      : options.folder;
    p.commonFolder = KnownFolder(CSIDL_PROGRAM_FILES_COMMON, "C:\\Program Files\\Common Files\\") + "Oskarin Corp\\";
    p.documents = options.documents.empty() ? KnownFolder(CSIDL_COMMON_DOCUMENTS, "C:\\") + p.name + "\\" : options.documents;
    p.settingsKey = std::string(kScannersKey) + "\\" + p.name;
    const std::string source = options.source.empty() ? OwnFolder() : options.source;

    for (const InstalledProduct& other : InstalledProducts()) {
        const bool same = _stricmp(other.name.c_str(), p.name.c_str()) == 0;
        if (!same && SameFolder(other.folder, p.folder)) {
            std::printf("refused: %s belongs to the product \"%s\"; choose another folder with /folder\n",
                        p.folder.c_str(), other.name.c_str());
            return kExitRefused;
        }
        if (same && !SameFolder(other.folder, p.folder)) {
            std::printf("refused: \"%s\" is installed in %s; uninstall it first\n", p.name.c_str(), other.folder.c_str());
            return kExitRefused;
        }
    }
    if (!Exists(source + "ProductSetup.exe") && !Exists(source + kImageLibrary)) {
        std::printf("failed: %s holds no product files\n", source.c_str());
        return kExitFailed;
    }
    std::printf("installing \"%s\" into %s\n", p.name.c_str(), p.folder.c_str());
    if (!MakeFolder(p.folder) || !MakeFolder(p.commonFolder)) {
        std::printf("failed: cannot create %s or %s\n", p.folder.c_str(), p.commonFolder.c_str());
        return kExitFailed;
    }
    bool ok = true;
    int copied = 0;
    const LANGID language = options.language ? options.language : GetUserDefaultUILanguage();
    const std::vector<LanguageFile> languageFiles = LanguageFiles(language, source);
    auto inLanguage = [&](const std::string& name) {
        for (const LanguageFile& file : languageFiles)
            if (file.name == name)
                return true;
        return false;
    };
    for (const std::string& name : ProgramFolderFiles())
        if (!inLanguage(name))
            ok = CopyIfPresent(source, p.folder, name, copied) && ok;
    std::printf("language %04x\n", language);
    for (const LanguageFile& file : languageFiles) {
        const std::string installed = p.folder + file.name;
        if (!file.from.empty())
            ok = CopyIfPresent(source, p.folder, file.name, copied, file.from) && ok;
        else if (!SameFolder(source, p.folder) && Exists(installed) && !DeleteFileA(installed.c_str())) {
            // A reinstall in another language must not keep the former one's texts.
            std::printf("  cannot delete %s (error %lu)\n", installed.c_str(), GetLastError());
            ok = false;
        }
    }
    // The set-up stays with the product: the system's list of programs
    // uninstalls through it when the CD is long gone.
    ok = CopyIfPresent(source, p.folder, kSetupProgram, copied) && ok;
    int icons = WriteIcons(p.folder);
    ok = ok && icons == 0;
    std::printf("  %d program files, %d icons\n", copied, static_cast<int>(IconNames().size()) - icons);
    std::printf("shared libraries in %s\n", p.commonFolder.c_str());
    int common = 0;
    for (const char* name : kCommonLibraries)
        ok = CopyIfPresent(source, p.commonFolder, name, common) && ok;
    if (!ok) {
        std::printf("failed: files could not be installed\n");
        return kExitFailed;
    }

    // The machine-wide keys: where the shared libraries lie, the product's
    // record for the Common Library, and the product's settings.
    RegWriter commonFiles(HKEY_LOCAL_MACHINE, kCommonFilesKey);
    commonFiles.Text("Common Library", p.commonFolder + kCommonLibrary);
    commonFiles.Text("Image Library", p.commonFolder + kImageLibrary);
    commonFiles.Text("Edge Fill Library", p.commonFolder + kEdgeFillLibrary);
    RegWriter record(HKEY_LOCAL_MACHINE, std::string(kProductsKey) + "\\" + p.name, std::make_shared<int>(0));
    record.Text("Program Folder", p.folder);
    record.Text("Settings Key", p.settingsKey);
    record.Text("Common Folder", p.commonFolder);
    DeleteTree(HKEY_LOCAL_MACHINE, p.settingsKey); // a reinstall starts from the defaults
    int failures = commonFiles.Failures() + record.Failures() + WriteProductSettings(p, SettingTextsFor(language));
    if (options.language) { // the messages speak it; without it they follow the user
        RegWriter settings(HKEY_LOCAL_MACHINE, p.settingsKey);
        settings.Dword(product_layout::kLanguageValue, options.language);
        failures += settings.Failures();
    }
    if (failures) {
        std::printf("failed: %d registry values could not be written\n", failures);
        return kExitFailed;
    }
    if (!options.applications.empty() && InstallApplicationStandins(options.applications, p) != 0) {
        std::printf("failed: the application stand-ins could not be installed\n");
        return kExitFailed;
    }
    std::printf("settings in HKEY_LOCAL_MACHINE\\%s\n", p.settingsKey.c_str());
    std::printf("  %d templates, %d buttons\n", product_layout::kTemplateCount, product_layout::kButtonCount);
    if (options.autostart) {
        if (!RegisterLogonStart(p)) {
            std::printf("failed: the button manager cannot be registered to start at logon\n");
            return kExitFailed;
        }
        std::printf("the button manager starts at logon: %s\n", LogonCommand(p).c_str());
        if (!StartButtonManager(p)) {
            std::printf("failed: the button manager cannot be started\n");
            return kExitFailed;
        }
    }
    // Last: the entry in the system's list of programs marks a complete installation.
    if (!WriteUninstallEntry(p)) {
        std::printf("failed: the product cannot be entered in the list of installed programs\n");
        return kExitFailed;
    }
    std::printf("installed \"%s\"\n", p.name.c_str());
    return kExitDone;
}

int Uninstall(const SetupOptions& options) {
    const std::vector<InstalledProduct> products = InstalledProducts();
    const InstalledProduct* found = nullptr;
    for (const InstalledProduct& product : products)
        if (_stricmp(product.name.c_str(), options.product.c_str()) == 0)
            found = &product;
    if (!found) {
        std::printf("\"%s\" is not installed\n", options.product.c_str());
        return kExitNotInstalled;
    }
    const InstalledProduct p = *found;
    std::printf("uninstalling \"%s\" from %s\n", p.name.c_str(), p.folder.c_str());
    bool ok = true;
    // First what marks it as installed and starts it at logon, so that a
    // half-removed product is neither started nor taken for installed.
    ok = RemoveUninstallEntry(p.name) && ok;
    ok = RemoveLogonStart(p.name) && ok;
    if (!p.folder.empty()) {
        if (EndProgramsRunningFrom(p.folder) != 0)
            ok = false;
        std::vector<std::string> names = ProgramFolderFiles();
        for (const std::string& icon : IconNames())
            names.push_back(icon);
        names.push_back("Quillet.ini"); // the export
        names.push_back(kSetupProgram);
        for (const std::string& name : names) {
            const std::string path = p.folder + name;
            if (!Exists(path) || DeleteFileA(path.c_str()))
                continue;
            if (common_library::ComparableFolder(path) == common_library::ComparableFolder(OwnPath()) &&
                MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
                // The set-up started from the list of programs cannot remove
                // its own running file: the system does at the next start.
                std::printf("  %s goes at the next start of the system\n", path.c_str());
                MoveFileExA(p.folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
                continue;
            }
            std::printf("  cannot delete %s (in use?)\n", path.c_str());
            ok = false;
        }
        if (!RemoveDirectoryA(p.folder.c_str()) && Exists(p.folder))
            std::printf("  %s is kept: it holds other files\n", p.folder.c_str());
    }
    if (!p.settingsKey.empty()) {
        ok = DeleteTree(HKEY_LOCAL_MACHINE, p.settingsKey) && ok;
        ok = DeleteTree(HKEY_CURRENT_USER, p.settingsKey) && ok; // this user's copy
    }
    ok = DeleteTree(HKEY_LOCAL_MACHINE, std::string(kProductsKey) + "\\" + p.name) && ok;
    if (products.size() == 1) { // the last product takes the shared libraries along
        std::string common = p.commonFolder;
        for (const char* name : kCommonLibraries)
            if (!common.empty() && Exists(common + name) && !DeleteFileA((common + name).c_str())) {
                std::printf("  cannot delete %s%s (in use?)\n", common.c_str(), name);
                ok = false;
            }
        if (!common.empty())
            RemoveDirectoryA(common.c_str());
        ok = DeleteTree(HKEY_LOCAL_MACHINE, kCommonFilesKey) && ok;
        ok = DeleteTree(HKEY_LOCAL_MACHINE, kScannersKey) && ok;
        std::printf("  the shared libraries were removed too\n");
    }
    if (!ok) {
        std::printf("failed: parts of \"%s\" remain\n", p.name.c_str());
        return kExitFailed;
    }
    std::printf("uninstalled \"%s\"\n", p.name.c_str());
    return kExitDone;
}

int List() {
    for (const InstalledProduct& p : InstalledProducts())
        std::printf("%s\t%s\tHKEY_LOCAL_MACHINE\\%s\n", p.name.c_str(), p.folder.c_str(), p.settingsKey.c_str());
    return kExitDone;
}

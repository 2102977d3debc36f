#include "family/setup/application_lists.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

#include "framework/paths.h"

namespace {
// Where the stand-in installations keep their program folders.
constexpr const char* kMakersKey = "SOFTWARE\\Other Makers\\";

struct Application {
    const char* kind;       // the list: "ocr" or "bcr"
    const char* dll;        // the entry's "DLL"
    const char* versionKey; // its first version key
    const char* folder;     // below <Program Files>\Other Makers and kMakersKey
    const char* program;
    bool extraCheck;
};

const Application kApplications[] = {
    {"ocr", "OCRUser.dll", "ReadIris 10", "Readiris", "Readiris.exe", false},
    {"ocr", "HWOCR.dll", "HWOCR 1", "DI Express", "HWOCR.exe", true},
    {"ocr", "FineReader.dll", "FineReader 1", "FineReader", "FineReader.exe", false},
    {"ocr", "MaxReader.dll", "MaxReader 1", "MaxReader", "MaxReader.exe", true},
    {"ocr", "THOCR.dll", "THOCR 1", "THOCR", "THOCR.exe", false},
    {"bcr", "BizCard.dll", "BizCard 1", "BizCard", "BizCard.exe", false},
    {"bcr", "CardIris.dll", "CardIris 1", "CardIris", "Cardiris.exe", false},
    {"bcr", "HotCard.dll", "HotCard 1", "HotCard", "HotCard.exe", false},
    {"bcr", "KKYFile.dll", "KKYFile 1", "KKYFile", "KKYFile.exe", false},
    {"bcr", "KKYPost.dll", "KKYPost 1", "KKYPost", "KKYPost.exe", false},
};

// Readiris keeps its folder where the PDF engine check of "File Format" looks.
std::string InstalledKey(const Application& a) {
    return std::string(a.folder) == "Readiris" ? std::string("SOFTWARE\\I.R.I.S.\\Readiris")
                                               : std::string(kMakersKey) + a.folder;
}

std::string ProgramFiles() {
    char path[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string(path) + "\\";
    return "C:\\Program Files\\";
}

bool Copy(const std::string& from, const std::string& to) {
    if (CopyFileWritable(from.c_str(), to.c_str()))
        return true;
    std::printf("  cannot copy %s to %s\n", from.c_str(), to.c_str());
    return false;
}
} // namespace

void WriteApplicationLists(const RegWriter& manager) {
    int numbers[2] = {0, 0};
    for (const Application& a : kApplications) {
        const bool ocr = std::string(a.kind) == "ocr";
        const int k = ++numbers[ocr ? 0 : 1];
        RegWriter entry = manager.Sub(std::string(a.kind) + "\\OCR Application\\" + std::to_string(k));
        entry.Text("DLL", a.dll);
        RegWriter version = entry.Sub(a.versionKey);
        const std::string rule = "1," + InstalledKey(a) + ",Path," + a.program;
        version.Text(std::string(a.versionKey).rfind("ReadIris", 0) == 0 ? "Exe RegPath 1" : "Exe RegPath", rule);
        if (a.extraCheck)
            version.Text("Extra Checked RegPath", "1," + InstalledKey(a) + ",Licensed,1");
        if (std::string(a.folder) == "FineReader") {
            version.Dword("Support PDF", 1);
            version.Dword("Support Language", 1);
            version.Dword("Support Options Dialog", 1);
            version.Dword("Accept Input File Format", 2);
            version.Sub("language").Text("16", "en,english");
            version.Sub("language").Text("7", "de,german");
        }
    }
    RegWriter capture = manager.Sub("DICapture\\Default\\Applications\\1");
    capture.Text("Registry Key", std::string(kMakersKey) + "DI Capture");
    capture.Text("Registry Exe Pathname", "Path");
    capture.Text("Registry Exe Name", "DICapture.exe");
}

int InstallApplicationStandins(const std::string& source, const Product& product) {
    const std::string root = ProgramFiles() + "Other Makers\\";
    CreateDirectoryA(root.c_str(), nullptr);
    int failures = 0;
    auto install = [&](const std::string& folderName, const std::string& key, const char* program, bool licensed) {
        const std::string folder = root + folderName;
        CreateDirectoryA(folder.c_str(), nullptr);
        if (!Copy(source + program, folder + "\\" + program))
            ++failures;
        RegWriter installed(HKEY_LOCAL_MACHINE, key);
        installed.Text("Path", folder);
        if (licensed)
            installed.Dword("Licensed", 1);
        failures += installed.Failures();
    };
    for (const Application& a : kApplications)
        install(a.folder, InstalledKey(a), a.program, a.extraCheck);
    install("DI Capture", std::string(kMakersKey) + "DI Capture", "DICapture.exe", false);
    if (!Copy(source + "PMDATA.DLL", product.folder + "PMDATA.DLL"))
        ++failures;
    std::printf("application stand-ins in %s\n", root.c_str());
    return failures;
}

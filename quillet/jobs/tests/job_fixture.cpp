#include "job_fixture.h"

#include <fstream>

namespace {
std::string TempPath() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

void DeleteTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(folder + "\\" + name);
            else
                DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}
} // namespace

void JobFixture::SetUp() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuilletJobsTest");
    const char* table[9] = {"1,Bitmap", "2,JPEG", "3,TIFF", "5,PNG", "6,PDF", "11,Multi TIFF", "4,TIFF", "12,Multi",
                            "13,PDF"};
    for (int i = 0; i < 9; ++i)
        SetText("Quillet\\File Format", std::to_string(i + 1).c_str(), table[i]);
    m_settings.productKeyPath = kProductKey;
    RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kProductKey) + "Quillet").c_str(), 0, KEY_READ | KEY_WRITE,
                  &m_settings.managerKey);
    for (int i = 0; i < 10; ++i) {
        auto* paper = new PaperRecord{};
        paper->number = i + 1;
        for (int k = 0; k < 4; ++k)
            paper->rect[k] = (i + 1) * 1000 + k;
        m_papers.push_back(paper);
        m_settings.PaperSizes().Add(paper);
    }
    m_jobFile = TempPath() + "quillet-jobs-test.ini";
    m_jobProfile.SetPath(m_jobFile.c_str());
}

void JobFixture::TearDown() {
    m_job.reset();
    if (m_settings.managerKey)
        RegCloseKey(m_settings.managerKey);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuilletJobsTest");
    m_settings.PaperSizes().RemoveAll();
    for (PaperRecord* paper : m_papers)
        delete paper;
    DeleteFileA(m_jobFile.c_str());
    for (const std::string& folder : m_folders)
        DeleteTree(folder);
}

void JobFixture::WriteJobFile(const std::string& text) {
    std::ofstream(m_jobFile, std::ios::trunc) << text;
}

ScanJob& JobFixture::MakeJob(int source, const char* sourceName, const char* modeName) {
    JobInputs inputs;
    inputs.section = "1";
    inputs.sourceIndex = source;
    inputs.sourceName = sourceName;
    inputs.modeName = modeName;
    m_job = std::make_unique<ScanJob>(m_settings, m_jobProfile, inputs, m_tempNames);
    return *m_job;
}

void JobFixture::SetText(const char* sub, const char* name, const char* value) {
    CRegExt key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (std::string(kProductKey) + sub).c_str()));
    key.SetString(name, value);
}

void JobFixture::SetNumber(const char* sub, const char* name, DWORD value) {
    CRegExt key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (std::string(kProductKey) + sub).c_str()));
    key.SetDWORD(name, value);
}

std::string JobFixture::TempFolder(const char* name) {
    const std::string folder = TempPath() + name;
    DeleteTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    m_folders.push_back(folder);
    return folder;
}

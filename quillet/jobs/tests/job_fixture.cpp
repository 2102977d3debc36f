#include "job_fixture.h"

void JobFixture::SetUp() {
    const char* table[9] = {"1,Bitmap", "2,JPEG", "3,TIFF", "5,PNG", "6,PDF", "11,Multi TIFF", "4,TIFF", "12,Multi",
                            "13,PDF"};
    for (int i = 0; i < 9; ++i)
        SetText("Quillet\\File Format", std::to_string(i + 1).c_str(), table[i]);
    m_settings.productKeyPath = kProductKey;
    m_managerKey = m_productKey.Create("Quillet");
    m_settings.managerKey = m_managerKey.get();
    for (int i = 0; i < 10; ++i) {
        auto* paper = new PaperRecord{};
        paper->number = i + 1;
        for (int k = 0; k < 4; ++k)
            paper->rect[k] = (i + 1) * 1000 + k;
        m_papers.push_back(paper);
        m_settings.PaperSizes().Add(paper);
    }
    m_jobProfile.SetPath(m_jobFile.c_str());
}

void JobFixture::TearDown() {
    m_job.reset();
    m_settings.PaperSizes().RemoveAll();
    for (PaperRecord* paper : m_papers)
        delete paper;
}

void JobFixture::WriteJobFile(const std::string& text) {
    m_scratch.Write("job.ini", text);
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
    ASSERT_TRUE(m_productKey.SetString(sub, name, value));
}

void JobFixture::SetNumber(const char* sub, const char* name, DWORD value) {
    ASSERT_TRUE(m_productKey.SetDword(sub, name, value));
}

std::string JobFixture::Folder(const char* name) {
    return m_scratch.MakeFolder(name);
}

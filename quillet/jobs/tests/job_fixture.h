// A job file, a product key in the registry and the shared settings a job
// reads, made fresh for each test.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/shared_settings.h"
#include "framework/app.h"
#include "framework/reg_ext.h"
#include "quillet/jobs/scan_job.h"

class JobFixture : public ::testing::Test {
protected:
    static constexpr const char* kProductKey = "Software\\QuilletJobsTest\\";

    void SetUp() override;
    void TearDown() override;

    // Writes the job file: the text of an ini file.
    void WriteJobFile(const std::string& text);
    // A job for button 1 with the given source and colour mode names.
    ScanJob& MakeJob(int source = 4, const char* sourceName = "ADF", const char* modeName = "Color");
    // Values below the product key.
    void SetText(const char* sub, const char* name, const char* value);
    void SetNumber(const char* sub, const char* name, DWORD value);
    std::string TempFolder(const char* name);

    CApp m_app;
    SharedSettings m_settings{};
    CProfile m_jobProfile;
    TempPageNames m_tempNames;
    std::string m_jobFile;
    std::vector<std::string> m_folders;
    std::unique_ptr<ScanJob> m_job;

private:
    std::vector<PaperRecord*> m_papers;
};

// A job file, a product key in the registry and the shared settings a job
// reads, made fresh for each test.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "family/shared_settings.h"
#include "framework/app.h"
#include "framework/handles.h"
#include "quillet/jobs/scan_job.h"
#include "test_support/scratch.h"

class JobFixture : public ::testing::Test {
protected:
    // The product key as the shared settings name it: with a final backslash.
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
    // An empty folder of the test's own (without a final backslash).
    std::string Folder(const char* name);

    test_support::ScratchKey m_productKey{HKEY_CURRENT_USER, "Software\\QuilletJobsTest"};
    test_support::ScratchFolder m_scratch{"quillet-jobs-test"};
    UniqueKey m_managerKey; // owns what m_settings.managerKey borrows
    CApp m_app;
    SharedSettings m_settings{};
    CProfile m_jobProfile;
    TempPageNames m_tempNames;
    std::string m_jobFile = m_scratch.File("job.ini");
    std::unique_ptr<ScanJob> m_job;

private:
    std::vector<PaperRecord*> m_papers;
};

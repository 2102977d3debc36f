// The application bridges as the job engine sees them: the set-up of
// "ocr", "bcr" and "dicapture" jobs and Readiris as a PDF engine.
#pragma once
#include "quillet/jobs/job_applications.h"

class ApplicationBridges final : public JobApplications {
public:
    std::unique_ptr<ApplicationJob> SetUp(const char* kind, JobHost& host) override;
    bool MakeOcrApplicationPdf(const SharedSettings& settings, const char* enginePath, int quality,
                               const CStringArray& pageFiles, const char* outputPath) override;
};

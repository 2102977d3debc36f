// A "dicapture" job: every page saved as a bitmap and listed for DI Capture,
// which is started once the scan has delivered pages.
#pragma once
#include <windows.h>

#include "framework/string.h"
#include "framework/string_array.h"
#include "quillet/jobs/job_applications.h"

// The DI Capture program named below the manager key; empty when none exists.
CString FindDiCapture(HKEY managerKey);

class CaptureRun final : public ApplicationJob {
public:
    CaptureRun(JobHost& host, CString program);

    void Run() override;
    int OnPage(ImageRecord* image, void* context) override;

private:
    // Starts DI Capture with the list; false when it could not be started or
    // refused the list, so that the pages are still the job's.
    bool HandOver() const;

    JobHost& m_host;
    CString m_program;
    CString m_listFile;
    CStringArray m_pages; // the listed pages, which DI Capture deletes once it has them
    int m_pageCount = 0;
    int m_delivered = 0;
};

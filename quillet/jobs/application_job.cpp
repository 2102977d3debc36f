// Jobs whose pages go to another maker's application: the job reads what it
// reads for every such kind and leaves the rest to the application bridges.
#include "quillet/jobs/scan_job.h"

#include "framework/paths.h"

int ScanJob::LoadApplicationSettings(const CString& kind) {
    if (!m_applications)
        return 0;
    if (m_kind == JobKind::kOcr) {
        // Application jobs read no format: document names end in "." and
        // each bridge appends its own extension.
        m_format.formatCode = 0;
        ReadTargetFolder();
        m_outputFolder = m_targetFolder;
        LoadNamingRules(m_naming);
    } else {
        // Capture pages are bitmaps with time-stamp names.
        m_format.formatCode = 1;
    }
    m_application = m_applications->SetUp(kind, m_applicationHost);
    return m_application ? 1 : 0;
}

void ScanJob::ApplicationRun() {
    StartRun();
    if (m_application)
        m_application->Run();
}

int ScanJob::OnApplicationPage(ImageRecord* image, void* context) {
    if (!image)
        return 1;
    return m_application ? m_application->OnPage(image, context) : ReleasedWith(image, 0);
}

const SharedSettings& ScanJob::ApplicationHost::Settings() const { return m_job.m_settings; }

const CProfile& ScanJob::ApplicationHost::JobFile() const { return m_job.m_jobFile; }

const CString& ScanJob::ApplicationHost::Section() const { return m_job.m_inputs.section; }

const SYSTEMTIME& ScanJob::ApplicationHost::JobTime() const { return m_job.m_jobTime; }

int ScanJob::ApplicationHost::Scan(void* context) {
    m_scanned = true;
    return m_job.Scan(context);
}

void ScanJob::ApplicationHost::EndOfScan() { m_job.EndOfScan(); }

bool ScanJob::ApplicationHost::SaveImage(const char* path, int format, ImageRecord* image, int append,
                                         int quality) {
    m_job.m_saveOptions.options.append = append;
    m_job.m_saveOptions.options.quality = quality;
    const bool saved = m_job.SaveImage(path, format, image);
    // The applications' input files wait in the temporary folder.
    if (saved)
        m_job.m_journal.AddTemporaryPage(path);
    return saved;
}

void ScanJob::ApplicationHost::ReleaseImage(ImageRecord* image) { m_job.ReleaseImage(image); }

int ScanJob::ApplicationHost::MakeRuleName(char* buffer, const SYSTEMTIME& reference, int& counter) {
    const int made = m_job.BuildFileName(buffer, reference, counter, true);
    // The first document's folder cannot be made: the run ends before its
    // scan, and without a word the button would seem dead.
    if (!made && !m_scanned && m_job.m_folderUnreachable)
        ShowQuilletMessage(m_job.m_settings, m_job.OwnerWindow(), QuilletMessage::kNoFolderNoScan, MB_ICONEXCLAMATION,
                           WithoutFinalBackslash(m_job.m_targetFolder));
    return made;
}

int ScanJob::ApplicationHost::MakeTimeStampName(char* buffer) {
    int counter = 0;
    return m_job.BuildFileName(buffer, m_job.m_jobTime, counter, false);
}

void ScanJob::ApplicationHost::SetTargetFolder(const char* folder) { m_job.m_targetFolder = folder; }

#include "quillet/jobs/scan_job.h"

#include "family/scan_library.h"
#include "framework/family_library.h"

ScanJob* ScanJob::s_current = nullptr;

namespace {
bool IsMultiPageTiffCode(int code) { return code == 11 || code == 12; }
} // namespace

ScanJob::ScanJob(SharedSettings& settings, const CProfile& jobFile, const JobInputs& inputs,
                 TempPageNames& tempNames, JobApplications* applications)
    : m_settings(settings), m_jobFile(jobFile), m_inputs(inputs), m_tempNames(tempNames),
      m_applications(applications) {
    s_current = this;
}

ScanJob::~ScanJob() {
    // A callback that arrives after the job has gone must not reach it.
    if (s_current == this)
        s_current = nullptr;
}

CString ScanJob::SectionName(const char* suffix) const { return m_inputs.section + suffix; }

int ScanJob::ReadInt(const char* section, const char* key, int fallback) const {
    return m_jobFile.GetInt(section, key, fallback);
}

CString ScanJob::ReadString(const char* section, const char* key, const char* fallback) const {
    return m_jobFile.GetString(section, key, fallback);
}

void ScanJob::ReadTargetFolder() { m_targetFolder = ReadString(SectionName("\\Folder"), "1"); }

int ScanJob::LoadJobSettings(const char* kindText) {
    CString lower = kindText;
    lower.MakeLower();
    m_kind = ParseJobKind(lower);
    const CString& section = m_inputs.section;
    switch (m_kind) {
    case JobKind::kCopy:
        m_printer.printerName = ReadString(section, "Printer Name");
        m_printer.copies = ReadInt(section, "Copies", 1);
        m_printer.centerOnPage = ReadInt(section, "Center On Page", 0);
        m_printer.fitInPage = ReadInt(section, "Fit in Page", 0);
        m_printer.scale = ReadInt(section, "Scale", 100);
        if (m_printer.printerName.IsEmpty())
            return 0;
        FindPrinter();
        LoadPrinterLibrary();
        return 1;
    case JobKind::kFiling:
        LoadFormatSettings(m_format);
        LoadNamingRules(m_naming);
        ReadTargetFolder();
        m_filingFolder = m_targetFolder;
        m_outputFolder = m_targetFolder;
        break;
    case JobKind::kEmail:
        LoadFormatSettings(m_format);
        ReadTargetFolder();
        m_mail.mailFolder = m_targetFolder;
        m_promptForFileName = ReadInt(section, "Prompt for Filename", 0);
        break;
    case JobKind::kFtp: {
        LoadFormatSettings(m_format);
        const CString session = SectionName("\\Session\\1");
        m_ftp.hostName = ReadString(session, "Host Name");
        m_ftp.remoteFolder = ReadString(session, "Remote Folder");
        m_ftp.username = ReadString(session, "Username");
        m_ftp.password = ReadString(session, "Password");
        m_ftp.port = ReadInt(session, "Port", 21);
        m_ftp.passive = ReadInt(session, "Passive", 0);
        m_ftp.anonymous = ReadInt(session, "Anonymous", 0);
        m_ftp.deleteFile = ReadInt(session, "Delete File", 0);
        m_ftp.transfer = ReadInt(session, "Transfer", 0);
        ReadTargetFolder();
        if (m_ftp.hostName.IsEmpty())
            return 0;
        break;
    }
    case JobKind::kCustom: {
        LoadFormatSettings(m_format);
        LoadNamingRules(m_naming);
        m_program.applicationIndex = ReadInt(section, "Current Application Index", 0);
        CString application;
        application.Format("%s\\Applications\\%d", section.c_str(), m_program.applicationIndex + 1);
        m_program.exePathname = ReadString(application, "Exe Pathname");
        m_program.commandLine = ReadString(application, "Command Line");
        m_program.launchOnly = ReadInt(section, "Launch Only", 0);
        ReadTargetFolder();
        if (m_program.exePathname.IsEmpty())
            return 0;
        break;
    }
    case JobKind::kDiCapture:
    case JobKind::kOcr:
        return LoadApplicationSettings(lower);
    case JobKind::kNone:
        return 0;
    }
    m_multiPageTiff = IsMultiPageTiffCode(m_format.formatCode) ? 1 : 0;
    return 1;
}

ScanJob::PageHandler ScanJob::PageHandlerFor(JobKind kind) {
    switch (kind) {
    case JobKind::kCopy:
        return &ScanJob::OnCopyPage;
    case JobKind::kFiling:
        return &ScanJob::OnFilingPage;
    case JobKind::kEmail:
    case JobKind::kFtp:
        return &ScanJob::OnDeliveryPage;
    case JobKind::kCustom:
        return &ScanJob::OnProgramPage;
    case JobKind::kDiCapture:
    case JobKind::kOcr:
        return &ScanJob::OnApplicationPage;
    case JobKind::kNone:
        break;
    }
    return nullptr;
}

int ScanJob::RunJob(const char* kindText) {
    CString lower = kindText;
    lower.MakeLower();
    const JobKind kind = ParseJobKind(lower);
    m_pageHandler = PageHandlerFor(kind);
    switch (kind) {
    case JobKind::kCopy:
        CopyRun();
        break;
    case JobKind::kFiling:
        FilingRun();
        break;
    case JobKind::kEmail:
    case JobKind::kFtp:
        DeliveryRun();
        break;
    case JobKind::kCustom:
        ProgramRun();
        break;
    case JobKind::kDiCapture:
    case JobKind::kOcr:
        ApplicationRun();
        break;
    case JobKind::kNone:
        break;
    }
    m_pageHandler = nullptr;
    FinishRun();
    return 1;
}

int ScanJob::OnScannedPage(ImageRecord* image, void* context) {
    ScanJob* job = s_current;
    // The handler's own result stays here: a failing page never stops the scanner.
    if (job && job->m_pageHandler)
        (job->*job->m_pageHandler)(image, context);
    return 1;
}

int ScanJob::Scan(void* context) {
    if (!m_settings.scanTable)
        return 0;
    return Slot<ScanFn>(m_settings.scanTable, scan_slot::kScan)(&m_scanSettings, &ScanJob::OnScannedPage, context);
}

void ScanJob::EndOfScan() {
    if (!m_settings.scanTable)
        return;
    Slot<EndOfScanFn>(m_settings.scanTable, scan_slot::kEndOfScan)(&m_endOfScan);
}

bool ScanJob::SaveImage(const char* path, int format, ImageRecord* image) {
    if (!m_settings.imageTable)
        return false;
    return Slot<ImageSaveFn>(m_settings.imageTable, image_slot::kSave)(path, format, &m_saveOptions.options, image, 0,
                                                                       0) == image_save::kSaveWritten;
}

void ScanJob::ReleaseImage(ImageRecord* image) {
    if (m_settings.imageTable)
        Slot<ImageReleaseFn>(m_settings.imageTable, image_slot::kRelease)(image);
}

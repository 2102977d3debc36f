// The job object of one run from a job file: it reads the button's settings,
// scans through the scan library, names and saves the pages and hands the
// result to the job's destination.
//
// Its methods live by concern, and the declarations below are grouped alike:
//   scan_job.cpp         construction, the kind's settings, the profile values,
//                        the scan library and Image Library calls, the page
//                        callback and the choice of page handler
//   scan_settings.cpp    the scan settings record, the paper rectangle, the
//                        program-wide values and the blank-page levels
//   file_naming.cpp      format and naming rules, the next file's name, the
//                        prefix checks and the serial number limit
//   page_handlers.cpp    the pages of filing, delivery and program jobs:
//                        written, collected for a PDF and joined, appended to
//                        a TIFF, or kept
//   pdf_making.cpp       choosing and calling the PDF library
//   job_runs.cpp         the run procedures of filing, delivery and program
//                        jobs, delivering their files, and the run's end
//   copy_job.cpp         the copy job: the printer library and its pages
//   application_job.cpp  the application kinds and what their bridges may use
// Pages kept for the user are the KeptPages member's (kept_pages.h).
#pragma once
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "family/image_record.h"
#include "family/printer_library.h"
#include "family/scan_records.h"
#include "family/shared_settings.h"
#include "framework/handles.h"
#include "framework/profile.h"
#include "framework/string_array.h"
#include "quillet/jobs/job_applications.h"
#include "quillet/jobs/job_records.h"
#include "quillet/jobs/kept_pages.h"
#include "quillet/jobs/pdf_making.h"
#include "quillet/jobs/run_journal.h"

enum class JobKind { kNone, kCopy, kFiling, kEmail, kFtp, kCustom, kDiCapture, kOcr };
// The kind of a lower-cased job kind text ("pdf" is filing, "bcr" is ocr).
JobKind ParseJobKind(const char* lowerCaseKind);

class ScanJob {
public:
    // The job reads its button's sections from `jobFile`; temporary page
    // names come from `tempNames`, which lives as long as the process. The
    // application kinds run only when `applications` is given.
    ScanJob(SharedSettings& settings, const CProfile& jobFile, const JobInputs& inputs, TempPageNames& tempNames,
            JobApplications* applications = nullptr);
    virtual ~ScanJob();
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    // scan_job.cpp: reads the kind's settings; non-zero when the job can run.
    int LoadJobSettings(const char* kind);
    // Runs the kind's run procedure; always 1.
    int RunJob(const char* kind);
    // The page callback handed to the scan library.
    static int OnScannedPage(ImageRecord* image, void* context);

    // scan_settings.cpp: fills the scan settings record and the program-wide
    // values; always 1.
    int LoadScanSettings(ScanSettingsRecord& record);
    int LoadScanSettings() { return LoadScanSettings(m_scanSettings); }

    // file_naming.cpp.
    int LoadFormatSettings(FormatSettings& format);
    int LoadNamingRules(NamingRules& rules);
    // Writes the full path of the next file into buffer (MAX_PATH characters);
    // 0 when no name could be made.
    int BuildFileName(char* buffer, const SYSTEMTIME& reference, int& counter, bool useRules);

    // pdf_making.cpp.
    void SelectPdfEngine(int& ownPdfLibrary, CString& enginePath);
    int MakePdf(int ownPdfLibrary, int quality, const CString& enginePath, const CStringArray& pageFiles,
                const char* outputPath);
    static int OnPdfProgress(int first, int second, int page, int32_t* state);

    // Read-only views for tests and the runs.
    const ScanSettingsRecord& ScanSettings() const { return m_scanSettings; }
    const BlankPageLevels& BlankLevels() const { return m_blankLevels; }
    const FormatSettings& Format() const { return m_format; }
    const NamingRules& Naming() const { return m_naming; }
    const CString& TargetFolder() const { return m_targetFolder; }
    const CStringArray& OutputFiles() const { return m_outputFiles; }

private:
    // scan_job.cpp: profile values of the button's sections.
    CString SectionName(const char* suffix) const;
    int ReadInt(const char* section, const char* key, int fallback) const;
    CString ReadString(const char* section, const char* key, const char* fallback = "") const;
    void ReadTargetFolder();
    // Image Library calls.
    bool SaveImage(const char* path, int format, ImageRecord* image);
    void ReleaseImage(ImageRecord* image);
    // Scan library calls.
    int Scan(void* context);
    void EndOfScan();
    // Page handlers: 1 when the page was handled. The job picks one for its
    // kind before it scans; each lives with its kind's other methods.
    using PageHandler = int (ScanJob::*)(ImageRecord* image, void* context);
    static PageHandler PageHandlerFor(JobKind kind);

    // scan_settings.cpp.
    void ReadPaperRectangle(ScanSettingsRecord& record, const CString& section);
    void ReadGlobalSettings();
    void ReadBlankPageLevels();

    // file_naming.cpp.
    bool PromptForFileName(char* buffer);
    // Whether a name in the target folder is in use: made by this job, or on
    // the disk.
    bool NameTaken(const CString& name) const;
    bool ConfirmPrefix();
    int ShowLimitMessage(int limit);
    int RefusePrefix();

    // page_handlers.cpp.
    int OnFilingPage(ImageRecord* image, void* context);
    int OnDeliveryPage(ImageRecord* image, void* context);
    int OnProgramPage(ImageRecord* image, void* context);
    int SaveRulePage(ImageRecord* image, bool launchAfterSave);
    int ReleasedWith(ImageRecord* image, int result);
    // Takes the image of a page the job could not save: it is kept for the
    // user in `format` (or noted as lost) and released; returns 0.
    int KeepPage(ImageRecord* image, int format);
    // Takes the image: it is written to `path` and released, or kept when it
    // cannot be written there. False when it was not written to `path`.
    bool WritePage(ImageRecord* image, const char* path, int format);
    // Takes the image: it is written as the next temporary page and released,
    // or kept. False when it was not collected.
    bool CollectPdfPage(ImageRecord* image);
    bool PdfIsDue() const;
    bool JoinDuePdf(const SYSTEMTIME& pageTime);
    // Joins the collected pages into `outputPath`, which becomes an output
    // file when `isOutputFile`; false when the PDF could not be made, and the
    // pages stay in the list.
    bool JoinDuePages(const char* outputPath, bool isOutputFile);
    // Takes the image: it is appended to the job's TIFF file (made when
    // missing) and released, or kept.
    int AppendTiffPage(ImageRecord* image);
    int JoinPages(const char* outputPath);

    // pdf_making.cpp.
    CString OurPdfLibraryPath() const;

    // job_runs.cpp: run procedures.
    void StartRun();
    void FilingRun();
    void DeliveryRun();
    void ProgramRun();
    void DeliverOutputFiles();
    // Every run ends here: collected pages that no PDF took are kept, and
    // the user hears of kept and lost pages once.
    void FinishRun();
    // The window that owns the job's messages (none in a job's own process).
    HWND OwnerWindow() const;

    // copy_job.cpp: the printer keeps its state across the pages.
    void CopyRun();
    int OnCopyPage(ImageRecord* image, void* context);
    void FindPrinter();
    int LoadPrinterLibrary();

    // application_job.cpp.
    void ApplicationRun();
    int OnApplicationPage(ImageRecord* image, void* context);
    int LoadApplicationSettings(const CString& kind);

    // The job of the current run: the page and progress callbacks reach it
    // here, since the scan library hands them no job of their own.
    static ScanJob* s_current;

    // What the application bridges may use of the job.
    class ApplicationHost final : public JobHost {
    public:
        explicit ApplicationHost(ScanJob& job) : m_job(job) {}
        const SharedSettings& Settings() const override;
        const CProfile& JobFile() const override;
        const CString& Section() const override;
        const SYSTEMTIME& JobTime() const override;
        int Scan(void* context) override;
        void EndOfScan() override;
        bool SaveImage(const char* path, int format, ImageRecord* image, int append, int quality) override;
        void ReleaseImage(ImageRecord* image) override;
        int MakeRuleName(char* buffer, const SYSTEMTIME& reference, int& counter) override;
        int MakeTimeStampName(char* buffer) override;
        void SetTargetFolder(const char* folder) override;

    private:
        ScanJob& m_job;
        bool m_scanned = false; // whether the run has started its scan
    };

    SharedSettings& m_settings;
    const CProfile& m_jobFile;
    JobInputs m_inputs;
    TempPageNames& m_tempNames;
    JobKind m_kind = JobKind::kNone;
    PageHandler m_pageHandler = nullptr;
    SYSTEMTIME m_jobTime = {};
    int m_runCounter = 0;
    EndOfScanRecord m_endOfScan = {};

    CStringArray m_pageFiles;
    CStringArray m_outputFiles;
    int m_multiPageTiff = 0;
    int m_imageFormat = 0;
    JobSaveOptions m_saveOptions = {};
    int m_firstPageNamed = 0;
    int m_ownPdfLibrary = 0;
    CString m_pdfEnginePath;
    int m_promptForFileName = 0;
    int m_prompted = 0;
    // Names handed out by this job: a later page or document of the same
    // second or clock tick must not get one again, written yet or not.
    std::set<std::string> m_namesMade;
    // Whether the user was told that the prefix makes no name.
    bool m_prefixRefused = false;
    CString m_outputFolder;
    BlankPageLevels m_blankLevels;
    ScanSettingsRecord m_scanSettings = {};
    FormatSettings m_format;
    NamingRules m_naming;
    CString m_filingFolder;
    CString m_launchProgramPath;
    PrinterValues m_printer;
    MailValues m_mail;
    ProgramValues m_program;
    FtpValues m_ftp;
    UniqueModule m_printerLibrary;
    void** m_printerTable = nullptr;
    std::vector<char> m_printerNameTexts;
    PrinterNames m_printerNames = {};
    PrinterRecord m_printerRecord = {};
    PrintContext m_printContext = {};
    // Pages of a copy job go into one print document, started with the first.
    bool m_documentStarted = false;
    CString m_targetFolder;
    JobApplications* m_applications = nullptr;
    ApplicationHost m_applicationHost{*this};
    std::unique_ptr<ApplicationJob> m_application;
    // The scan position of the page being handled, 1-based.
    int m_pagePosition = 0;
    KeptPages m_keptPages{m_settings};
    // Our PDF library while the job joins PDFs during the scan.
    UniqueModule m_pdfLibrary;
    // The run's temporary pages, found again should its process die.
    RunJournal m_journal;
    // The target folder could not be made for the last name asked for.
    bool m_folderUnreachable = false;
    // The custom job's program failed to start for a page: told once per run.
    bool m_programNotStarted = false;
};

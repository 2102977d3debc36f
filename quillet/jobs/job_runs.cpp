// The run procedures: scan, end the scan, and finish what the pages started.
#include <windows.h>

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/paths.h"
#include "framework/shell_start.h"
#include "quillet/jobs/ftp_upload.h"
#include "quillet/jobs/mail_delivery.h"
#include "quillet/jobs/program_launch.h"
#include "quillet/jobs/scan_job.h"

void ScanJob::StartRun() {
    GetLocalTime(&m_jobTime);
    m_jobTime.wMilliseconds = 0;
    m_runCounter = 0;
    m_pagePosition = 0;
    m_endOfScan = MakeEndOfScanRecord(m_scanSettings);
}

void ScanJob::FilingRun() {
    StartRun();
    SelectPdfEngine(m_ownPdfLibrary, m_pdfEnginePath);
    // Nothing is saved under this name; making it asks for the prefix before
    // the scan when that is configured, and uses up one serial number.
    BuildFileName(m_saveOptions.fileName, m_jobTime, m_runCounter, true);
    if (!Scan(nullptr))
        return;
    EndOfScan();
    if (m_pageFiles.GetSize() > 0) {
        char pdfName[MAX_PATH] = "";
        if (BuildFileName(pdfName, m_jobTime, m_runCounter, true) && JoinPages(pdfName))
            m_pageFiles.RemoveAll();
    }
    if (m_naming.launchProgram && !m_launchProgramPath.IsEmpty())
        StartProgram(m_launchProgramPath, "");
}

void ScanJob::DeliveryRun() {
    StartRun();
    char name[MAX_PATH] = "";
    if (BuildFileName(name, m_jobTime, m_runCounter, false)) {
        lstrcpynA(m_saveOptions.fileName, name, MAX_PATH);
        if (m_multiPageTiff)
            m_outputFiles.Add(name);
        SelectPdfEngine(m_ownPdfLibrary, m_pdfEnginePath);
        Scan(nullptr);
    } else if (m_folderUnreachable) {
        // Nothing was scanned, and without a word the button would seem dead.
        ShowQuilletMessage(m_settings, OwnerWindow(), QuilletMessage::kNoFolderNoScan, MB_ICONEXCLAMATION,
                           WithoutFinalBackslash(m_targetFolder));
    }
    EndOfScan();
    if (m_pageFiles.GetSize() > 0) {
        if (m_saveOptions.fileName[0] ||
            BuildFileName(m_saveOptions.fileName, m_jobTime, m_runCounter, false)) {
            if (JoinPages(m_saveOptions.fileName)) {
                m_outputFiles.Add(m_saveOptions.fileName);
                m_pageFiles.RemoveAll();
            }
        }
    }
    if (m_outputFiles.GetSize() > 0) {
        DeliverOutputFiles();
        m_outputFiles.RemoveAll();
    }
}

void ScanJob::ProgramRun() {
    StartRun();
    if (m_program.launchOnly) {
        ShellStart start;
        start.verb = "open";
        start.file = m_program.exePathname;
        StartThroughShell(start);
        return;
    }
    SelectPdfEngine(m_ownPdfLibrary, m_pdfEnginePath);
    m_firstPageNamed = 0;
    if (!Scan(nullptr))
        return;
    EndOfScan();
    if (m_pageFiles.GetSize() > 0) {
        char pdfName[MAX_PATH] = "";
        if (BuildFileName(pdfName, m_jobTime, m_runCounter, true) && JoinPages(pdfName)) {
            m_pageFiles.RemoveAll();
            lstrcpynA(m_saveOptions.fileName, pdfName, MAX_PATH);
            m_firstPageNamed = 1;
        }
    }
    if (m_firstPageNamed) {
        if (!LaunchProgram(m_program, m_saveOptions.fileName))
            m_programNotStarted = true;
        m_saveOptions.fileName[0] = '\0';
    }
    // The files were saved; the user must learn that the program never got them.
    if (m_programNotStarted)
        ShowQuilletMessage(m_settings, OwnerWindow(), QuilletMessage::kProgramNotStarted, MB_ICONEXCLAMATION,
                           m_program.exePathname, WithoutFinalBackslash(m_targetFolder));
}

// Whatever ended the run (no name for the last PDF, a cancelled save dialog,
// no PDF library, a scan that failed after some pages), a collected page
// must not stay behind in the temporary folder unseen.
void ScanJob::FinishRun() {
    if (m_pageFiles.GetSize() > 0) {
        m_keptPages.KeepCollected(m_pageFiles);
        m_pageFiles.RemoveAll();
    }
    m_keptPages.Tell(OwnerWindow(),
                     m_kind == JobKind::kCopy ? QuilletMessage::kPrinterRefused : QuilletMessage::kPagesKept);
}

HWND ScanJob::OwnerWindow() const {
    CDialogBase* main = CApp::Get() ? CApp::Get()->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : nullptr;
}

void ScanJob::DeliverOutputFiles() {
    if (m_kind == JobKind::kEmail) {
        SendByMail(m_outputFiles, m_settings, OwnerWindow());
    } else if (m_kind == JobKind::kFtp) {
        UploadByFtp(m_ftp, m_outputFiles, m_settings);
    }
}

#include "quillet/bridges/application_run.h"

#include <utility>

#include "quillet/bridges/hand_over.h"
#include "quillet/bridges/input_names.h"
#include "quillet/bridges/kept_pages.h"

namespace {
// Every application takes its input at quality 0, which the Image Library's
// save options write as -1: its default quality.
constexpr int kInputSaveQuality = -1;
} // namespace

ApplicationRun::ApplicationRun(JobHost& host, ApplicationSetup setup) : m_host(host), m_setup(std::move(setup)) {}

int ApplicationRun::MakeApplicationInputName(CString& name) {
    char folder[MAX_PATH] = "";
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        folder[0] = '\0';
    SYSTEMTIME now;
    GetLocalTime(&now);
    ++m_inputCounter;
    name = InputFileName(folder, now, m_inputCounter, m_setup.settings.inputKind);
    return InputFormatOf(m_setup.settings.inputKind).imageFormat;
}

bool ApplicationRun::AddDocumentName() {
    char name[MAX_PATH] = "";
    m_documentNamed = m_host.MakeRuleName(name, m_host.JobTime(), m_ruleCounter) != 0;
    if (m_documentNamed)
        m_documentNames.Add(name);
    return m_documentNamed;
}

void ApplicationRun::DeleteInputFiles() {
    for (int i = 0; i < m_inputFiles.GetSize(); ++i)
        DeleteFileA(m_inputFiles[i]);
    m_inputFiles.RemoveAll();
    m_documentNames.RemoveAll();
}

void ApplicationRun::Run() {
    m_inputCounter = 1;
    m_documentPages = 0;
    if (!AddDocumentName())
        return;
    CString input;
    m_imageFormat = MakeApplicationInputName(input);
    const bool multiPage = m_setup.settings.inputKind == 4;
    if (multiPage) {
        m_multiPageFile = input;
        m_inputFiles.Add(input);
    }
    if (!m_host.Scan(nullptr))
        return;
    // A document prepared for pages that never came is no document. When its
    // name could not be made, the last name is a real document's.
    if (m_setup.settings.pageSingleFile == 0 && m_documentPages == 0) {
        if (m_documentNamed && m_documentNames.GetSize() > 0)
            m_documentNames.RemoveAt(m_documentNames.GetSize() - 1);
        if (multiPage && m_inputFiles.GetSize() > 0)
            m_inputFiles.RemoveAt(m_inputFiles.GetSize() - 1);
    }
    m_host.EndOfScan();
    if (m_inputFiles.GetSize() == 0)
        return;
    m_handedInputs = m_inputFiles.GetSize();
    m_handedDocuments = m_documentNames.GetSize();
    if (HandToApplication(m_setup, m_inputFiles, m_documentNames, m_setup.launch) == HandOver::kKeepInputs) {
        // The application may not have the pages: they stay where they are, and the user hears which and where.
        TellPagesNotReceived(m_host.Settings(), m_setup.name, m_inputFiles);
        m_inputFiles.RemoveAll();
        m_documentNames.RemoveAll();
        return;
    }
    DeleteInputFiles();
}

int ApplicationRun::OnPage(ImageRecord* image, void*) {
    if (!image)
        return 1;
    ++m_documentPages;
    image->flags &= ~kImageFlagTransient;
    const ApplicationSettings& s = m_setup.settings;
    const bool documentFull = s.pageSingleFile == 0 && m_documentPages == s.pagesToFile;
    if (s.inputKind == 4) {
        m_host.SaveImage(m_multiPageFile, m_imageFormat, image, 1, kInputSaveQuality);
        if (documentFull) {
            MakeApplicationInputName(m_multiPageFile);
            m_inputFiles.Add(m_multiPageFile);
            AddDocumentName();
            m_documentPages = 0;
        }
    } else {
        CString input;
        m_imageFormat = MakeApplicationInputName(input);
        if (m_host.SaveImage(input, m_imageFormat, image, 0, kInputSaveQuality))
            m_inputFiles.Add(input);
        if (documentFull) {
            AddDocumentName();
            m_documentPages = 0;
        }
    }
    m_host.ReleaseImage(image);
    return 1;
}

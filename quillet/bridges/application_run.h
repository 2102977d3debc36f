// An "ocr" or "bcr" job: pages saved as input files for the application,
// grouped into documents, and handed to the application's bridge.
#pragma once
#include "framework/string_array.h"
#include "quillet/bridges/application_setup.h"
#include "quillet/jobs/job_applications.h"

class ApplicationRun final : public ApplicationJob {
public:
    ApplicationRun(JobHost& host, ApplicationSetup setup);

    void Run() override;
    int OnPage(ImageRecord* image, void* context) override;

    // What the last run handed to the bridge, for tests of the grouping.
    int HandedInputs() const { return m_handedInputs; }
    int HandedDocuments() const { return m_handedDocuments; }
    const CStringArray& InputFiles() const { return m_inputFiles; }

private:
    // The next input file's name; the Image Library format to save it with.
    int MakeApplicationInputName(CString& name);
    // Names the next document; false (and the document goes unnamed) when
    // the naming rules make no name.
    bool AddDocumentName();
    void DeleteInputFiles();

    JobHost& m_host;
    ApplicationSetup m_setup;
    int m_inputCounter = 0;
    int m_documentPages = 0;
    bool m_documentNamed = false; // whether the current document has its name
    int m_ruleCounter = 0;
    int m_imageFormat = 0;
    int m_handedInputs = 0;
    int m_handedDocuments = 0;
    CString m_multiPageFile; // input kind 4: the document's TIFF
    CStringArray m_documentNames;
    CStringArray m_inputFiles;
};

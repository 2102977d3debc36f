// The seam between the job engine and the application bridges. The engine
// knows other makers' applications only through these interfaces; the
// bridges implement them and the shell hands them to the job, so that the
// engine never reaches into the bridges.
#pragma once
#include <windows.h>

#include <memory>

#include "family/image_record.h"
#include "family/shared_settings.h"
#include "framework/profile.h"
#include "framework/string.h"
#include "framework/string_array.h"

// What a job lends to the application it feeds: its job file, its scanner
// and Image Library calls and its file names.
class JobHost {
public:
    virtual const SharedSettings& Settings() const = 0;
    virtual const CProfile& JobFile() const = 0;
    // The button's section ("3").
    virtual const CString& Section() const = 0;
    // The date and time noted at the start of the run.
    virtual const SYSTEMTIME& JobTime() const = 0;
    // The scan call with the job's page callback; non-zero when the scan ran.
    virtual int Scan(void* context) = 0;
    virtual void EndOfScan() = 0;
    // Saves through the Image Library; true when the file was written.
    virtual bool SaveImage(const char* path, int format, ImageRecord* image, int append, int quality) = 0;
    virtual void ReleaseImage(ImageRecord* image) = 0;
    // The next name by the job's naming rules (`counter` counts names of one
    // second); 0 when none could be made.
    virtual int MakeRuleName(char* buffer, const SYSTEMTIME& reference, int& counter) = 0;
    // An automatic time-stamp name in the target folder; 0 when none.
    virtual int MakeTimeStampName(char* buffer) = 0;
    // Where the job's files go: the folder of "\Folder", or the temporary folder.
    virtual void SetTargetFolder(const char* folder) = 0;

protected:
    ~JobHost() = default;
};

// The run of one accepted application job ("ocr", "bcr" or "dicapture").
class ApplicationJob {
public:
    virtual ~ApplicationJob() = default;
    // The run procedure after the job noted its time.
    virtual void Run() = 0;
    // The page handler: owns the image from here on; 1 when the page was handled.
    virtual int OnPage(ImageRecord* image, void* context) = 0;
};

class JobApplications {
public:
    virtual ~JobApplications() = default;
    // Reads the application settings of the lower-cased kind and finds the
    // program; null when the job cannot run (it is then not accepted).
    virtual std::unique_ptr<ApplicationJob> SetUp(const char* kind, JobHost& host) = 0;
    // Joins the page files into one PDF with the OCR application at
    // `enginePath`; true only when the PDF exists afterwards.
    virtual bool MakeOcrApplicationPdf(const SharedSettings& settings, const char* enginePath, int quality,
                                       const CStringArray& pageFiles, const char* outputPath) = 0;
};

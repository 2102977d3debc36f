/*
 * Turns an application kind and a job host into a job to run, or null when the application cannot
 * be used. "dicapture" only needs its program found; other kinds go through name, list entry,
 * detection and settings in that order, since the later steps use what the earlier ones found.
 * Making a PDF through Readiris is a separate path that needs no job.
 */
#include "quillet/bridges/application_bridges.h"

#include <cstring>

#include "framework/string.h"
#include "quillet/bridges/application_names.h"
#include "quillet/bridges/application_run.h"
#include "quillet/bridges/application_setup.h"
#include "quillet/bridges/capture_run.h"
#include "quillet/bridges/list_files.h"
#include "quillet/bridges/readiris_bridge.h"

namespace {
std::unique_ptr<ApplicationJob> SetUpApplication(const char* kind, JobHost& host) {
    const SharedSettings& settings = host.Settings();
    const CProfile& jobFile = host.JobFile();
    const CString& section = host.Section();
    ApplicationSetup setup;
    setup.name = CanonicalApplicationName(jobFile.GetString(section, "Current Application Name", ""));
    if (setup.name.IsEmpty())
        return nullptr;
    // 0 stands for no entry. Otherwise k goes into both paths below: with 3, the section gets
    // "\OCR Application\3\Private" appended.
    const int k = FindApplicationEntry(settings.managerKey, kind, setup.name);
    if (k == 0)
        return nullptr;
    CString privateSection;
    privateSection.Format("%s%s%d%s", section.c_str(), "\\OCR Application\\", k, "\\Private");
    // MaxReader's entry is always read from the "ocr" list.
    setup.entryKey.Format("%s\\OCR Application\\%d", setup.name == "maxreader" ? "Ocr" : kind, k);
    // Has to come before the settings are read, as they are read with setup.detected.
    if (!DetectApplication(setup.name, settings.managerKey, setup.entryKey, jobFile, setup.detected))
        return nullptr;
    ReadApplicationSettings(setup.name, jobFile, privateSection, setup.detected, setup.settings);
    setup.launch = jobFile.GetInt(section, "Launch Export Application", 0);
    setup.programFolder = settings.programFolder;
    setup.bounds = ReadPeerBounds(settings.managerKey);
    return std::make_unique<ApplicationRun>(host, std::move(setup));
}
} // namespace

std::unique_ptr<ApplicationJob> ApplicationBridges::SetUp(const char* kind, JobHost& host) {
    if (strcmp(kind, "dicapture") == 0) {
        CString program = FindDiCapture(host.Settings().managerKey);
        if (program.IsEmpty())
            return nullptr;
        // Done only once the program is found, so a null return leaves the host's target folder as
        // it was.
        host.SetTargetFolder(TempFolder());
        return std::make_unique<CaptureRun>(host, std::move(program));
    }
    return SetUpApplication(kind, host);
}

bool ApplicationBridges::MakeOcrApplicationPdf(const SharedSettings& settings, const char* enginePath, int quality,
                                               const CStringArray& pageFiles, const char* outputPath) {
    return MakeReadirisPdf(enginePath, ReadPeerBounds(settings.managerKey), quality, pageFiles, outputPath);
}

#include "family/plugins/job_launch.h"

#include <windows.h>

#include "family/job_file/job_file_writer.h"
#include "family/shared_settings.h"
#include "framework/shell_start.h"

namespace {

constexpr char kJobProgram[] = "Quillet.exe";

// A job file name of its own in the temporary folder (the file is made empty).
std::string TemporaryJobFile() {
    char folder[MAX_PATH] = "", file[MAX_PATH] = "";
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder || !GetTempFileNameA(folder, "qjb", 0, file))
        return {};
    return file;
}

// Deletes the job file however the run ends.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() {
        if (!path.empty())
            DeleteFileA(path.c_str());
    }
};

} // namespace

bool RunButtonJob(const SharedSettings& settings, int button, const std::string& templateKeyPath) {
    TemporaryFile job{TemporaryJobFile()};
    if (job.path.empty())
        return false;
    job_file::JobFileWriter writer(job.path, settings.managerKeyPath.c_str());
    if (!writer.Begin(1) || !writer.AddButton(button, templateKeyPath))
        return false;

    const std::string program = std::string(settings.programFolder.c_str()) + kJobProgram;
    const std::string parameters = "/B " + std::to_string(button) + " \"" + job.path + "\"";
    ShellStart start;
    start.verb = "open";
    start.file = program.c_str();
    start.parameters = parameters.c_str();
    start.folder = settings.programFolder.c_str();
    start.wantProcess = true;
    ShellStartResult started = StartThroughShell(start);
    if (!started.started || !started.process)
        return false;
    DWORD exitCode = 0;
    WaitForProcessEndPumping(started.process, exitCode);
    return true;
}

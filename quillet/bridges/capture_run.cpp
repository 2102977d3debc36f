#include "quillet/bridges/capture_run.h"

#include <utility>

#include "framework/paths.h"
#include "framework/process_waits.h"
#include "framework/profile.h"
#include "framework/reg_ext.h"
#include "framework/shell_start.h"
#include "quillet/bridges/kept_pages.h"
#include "quillet/bridges/list_files.h"

namespace {
constexpr DWORD kIdleWaitMs = 15000;

// A program that ended with a failure code before it was idle did not take the list.
bool EndedInFailure(const UniqueHandle& process) {
    DWORD code = 0;
    return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process.get(), &code) &&
           code != 0;
}
} // namespace

CString FindDiCapture(HKEY managerKey) {
    CRegExt key;
    if (!managerKey || !key.OpenReadOnly(managerKey, "DICapture\\Default\\Applications\\1"))
        return CString();
    CString program;
    if (key.QueryString("Exe Pathname", program) && !program.IsEmpty() && FileExists(program))
        return program;
    const CString keyPath = key.GetString("Registry Key", "");
    const CString valueName = key.GetString("Registry Exe Pathname", "");
    const CString exeName = key.GetString("Registry Exe Name", "");
    CRegExt installed;
    if (keyPath.IsEmpty() || !installed.OpenReadOnly(HKEY_LOCAL_MACHINE, keyPath))
        return CString();
    CString path;
    if (!installed.QueryString(valueName, path) || path.IsEmpty())
        return CString();
    // A default value may hold the program's whole path: the file name goes
    // only after a folder read from a named value.
    if (!valueName.IsEmpty() && !exeName.IsEmpty())
        path = WithFinalBackslash(path) + exeName;
    return FileExists(path) ? path : CString();
}

CaptureRun::CaptureRun(JobHost& host, CString program) : m_host(host), m_program(std::move(program)) {}

void CaptureRun::Run() {
    m_pageCount = 0;
    m_delivered = 0;
    m_pages.RemoveAll();
    char list[MAX_PATH] = "";
    if (!GetTempFileNameA(TempFolder(), "Image", 0, list))
        return;
    m_listFile = list;
    const CProfile profile(m_listFile);
    profile.WriteString("Operation", "DeleteSource", "1");
    WritePrivateProfileSectionA("Source", "\0", m_listFile);
    if (!m_host.Scan(const_cast<char*>(m_listFile.c_str())))
        return;
    m_host.EndOfScan();
    if (!m_delivered)
        return;
    if (HandOver())
        return;
    // The pages stay the user's: the list that named them goes, and the user hears where they are.
    DeleteFileA(m_listFile);
    TellPagesNotReceived(m_host.Settings(), m_program.Mid(m_program.ReverseFind('\\') + 1), m_pages);
}

bool CaptureRun::HandOver() const {
    CString commandLine;
    commandLine.Format("\"%s\" \"%s\" ", m_program.c_str(), m_listFile.c_str());
    StartedProcess started = StartCommandLine(commandLine);
    if (started.started) {
        WaitForInputIdle(started.process.get(), kIdleWaitMs);
        return !EndedInFailure(started.process);
    }
    CString parameters;
    parameters.Format("\"%s\"", m_listFile.c_str());
    ShellStart start;
    start.verb = "open";
    start.file = m_program;
    start.parameters = parameters;
    return StartThroughShell(start).started;
}

int CaptureRun::OnPage(ImageRecord* image, void* context) {
    if (!image)
        return 1;
    m_delivered = 1;
    image->flags &= ~kImageFlagTransient;
    const char* list = context ? static_cast<const char*>(context) : m_listFile.c_str();
    char name[MAX_PATH] = "";
    if (m_host.MakeTimeStampName(name) && m_host.SaveImage(name, kFormatBmp, image, 0, 0)) {
        ++m_pageCount;
        m_pages.Add(name);
        const CProfile profile(list);
        char number[16];
        wsprintfA(number, "%d", m_pageCount);
        profile.WriteString("source", "count", number);
        profile.WriteString("source", number, CString("1,0,") + name);
    }
    m_host.ReleaseImage(image);
    return 1;
}

// MaxReader: the pages go into a data file written through its data library,
// the program is opened through the shell, and its window is waited for.
#include <windows.h>

#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/process_waits.h"
#include "framework/shell_start.h"
#include "quillet/bridges/hand_over.h"
#include "quillet/bridges/list_files.h"
#include "quillet/bridges/ocr_command_lines.h"

namespace {
using OpenPmDataFn = void* (*)(const char* path, int mode);
using WriteCountFn = int (*)(void* data, int count);
using WriteFileNameFn = int (*)(void* data, const char* path);
using ClosePmDataFn = int (*)(void* data);

constexpr int kWindowLooks = 100;
constexpr DWORD kWindowLookMs = 100;
constexpr const char* kWindowClass = "IMC_PCCR40";

struct PmData {
    OpenPmDataFn open = nullptr;
    WriteCountFn writeCount = nullptr;
    WriteFileNameFn writeFileName = nullptr;
    ClosePmDataFn close = nullptr;
    bool Complete() const { return open && writeCount && writeFileName && close; }
};

CString ShortPath(const CString& path) {
    char buffer[MAX_PATH] = "";
    const DWORD length = GetShortPathNameA(path, buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? path : CString(buffer);
}

// The output file made empty for MaxReader to fill, by its short name.
CString PrepareOutput(const CString& output) {
    UniqueFile file(CreateFileA(output, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return output;
    file.reset();
    return ShortPath(output);
}

// Waits for MaxReader's window to appear and then to go; false when it never
// appeared (MaxReader may never have read its pages) or a bound ran out
// while it was still there.
bool WaitForMaxReader(const char* output, DWORD boundMs) {
    HWND window = nullptr;
    for (int look = 0; look < kWindowLooks && !(window = FindWindowA(kWindowClass, nullptr)); ++look)
        SleepPumping(kWindowLookMs);
    if (!window) {
        DeleteFileA(output);
        return false;
    }
    const DWORD start = GetTickCount();
    while (FindWindowA(kWindowClass, nullptr)) {
        if (GetTickCount() - start >= boundMs)
            return false;
        SleepPumping(kWindowLookMs);
    }
    return true;
}
} // namespace

HandOver MaxReaderBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                         int launch) {
    const UniqueModule library = LoadLibraryFrom(setup.programFolder + "PMDATA.DLL");
    PmData pm;
    if (library) {
        pm.open = ProcAddress<OpenPmDataFn>(library.get(), "openPMData");
        pm.writeCount = ProcAddress<WriteCountFn>(library.get(), "writePMData_count");
        pm.writeFileName = ProcAddress<WriteFileNameFn>(library.get(), "writePMData_fileName");
        pm.close = ProcAddress<ClosePmDataFn>(library.get(), "closePMData");
    }
    // Without its data library MaxReader gets no pages: they stay.
    if (!pm.Complete())
        return HandOver::kKeepInputs;
    const ApplicationSettings& s = setup.settings;
    const char* fileType = OcrExtension(OcrProgram::kMaxReader, s.format);
    int perDocument = s.pagesToFile;
    bool anyReceived = false;
    CStringArray received;   // pages of the documents MaxReader finished
    CStringArray unreceived; // pages of the documents it may never have read
    for (int k = 0; k < documents.GetSize(); ++k) {
        const CString dataFile = ShortPath(TempFolder()) + "DCCR.Fle";
        DeleteFileA(dataFile);
        void* data = pm.open(dataFile, 1);
        // Without a data file MaxReader gets none of the pages: they stay,
        // with those of the documents after it.
        if (!data)
            break;
        CStringArray pages;
        if (s.pageSingleFile) {
            pages = inputs;
        } else {
            if (perDocument <= 0 || perDocument > inputs.GetSize())
                perDocument = inputs.GetSize();
            for (int i = 0; i < perDocument; ++i) {
                pages.Add(inputs[0]);
                inputs.RemoveAt(0);
            }
        }
        pm.writeCount(data, pages.GetSize());
        for (int i = 0; i < pages.GetSize(); ++i)
            pm.writeFileName(data, pages[i]);
        const CString output = PrepareOutput(OcrOutputPath(documents[k], fileType));
        FILETIME prepared = {};
        GetSystemTimeAsFileTime(&prepared);
        ShellStart start;
        start.verb = "open";
        start.file = setup.detected.programPath;
        const CString parameters = MaxReaderParameters(fileType, output, dataFile);
        start.parameters = parameters;
        bool finished = false;
        if (!StartThroughShell(start).started)
            DeleteFileA(output);
        else
            // A MaxReader that went without filling its document did not take the pages.
            finished = WaitForMaxReader(output, setup.bounds.programMs) && WrittenSince(output, prepared);
        pm.close(data);
        HandOverToSendTo(s.sendTo, output, launch);
        anyReceived = anyReceived || finished;
        if (!s.pageSingleFile)
            (finished ? received : unreceived).Append(pages);
    }
    // Every document was given every page.
    if (s.pageSingleFile)
        return anyReceived ? HandOver::kDone : HandOver::kKeepInputs;
    // Pages no document took, for want of a name or a data file, stay with
    // those MaxReader may not have read; the ones it finished go.
    unreceived.Append(inputs);
    if (unreceived.IsEmpty()) {
        inputs = received;
        return HandOver::kDone;
    }
    for (int i = 0; i < received.GetSize(); ++i)
        DeleteFileA(received[i]);
    inputs = unreceived;
    return HandOver::kKeepInputs;
}

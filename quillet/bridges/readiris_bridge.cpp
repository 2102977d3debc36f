#include "quillet/bridges/readiris_bridge.h"

#include "framework/paths.h"
#include "framework/process_waits.h"
#include "quillet/bridges/hand_over.h"
#include "quillet/bridges/readiris_scripts.h"

namespace {
constexpr DWORD kCommandTimeoutMs = 60000;
constexpr DWORD kOcrTimeoutMs = 900000;
constexpr int kConnectAttempts = 60;
constexpr DWORD kConnectPauseMs = 500;

void SendAll(DdeClient& dde, const CommandList& commands) {
    for (const std::string& command : commands)
        dde.Execute(command.c_str(), kCommandTimeoutMs);
}

// The output can be opened for reading and writing by nobody else: Readiris
// has finished writing it.
bool OutputReleased(const char* path) {
    const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// Sends one document's pages and takes them off the list. A page Readiris
// refused goes on `kept`; the pages it took are returned, to be deleted once
// it has recognised them.
CStringArray SendPages(DdeClient& dde, CStringArray& inputs, int count, CStringArray& kept) {
    CStringArray taken;
    for (int i = 0; i < count && inputs.GetSize() > 0; ++i) {
        const CString page = inputs[0];
        const CommandList commands = ReadirisPageCommands(page);
        (dde.Execute(commands[0].c_str(), kCommandTimeoutMs) ? taken : kept).Add(page);
        dde.Execute(commands[1].c_str(), kCommandTimeoutMs);
        inputs.RemoveAt(0);
    }
    return taken;
}

// Sends every page, leaving the list as it is; false when Readiris refused one.
bool SendAllPages(DdeClient& dde, const CStringArray& inputs) {
    bool allTaken = true;
    for (int i = 0; i < inputs.GetSize(); ++i) {
        const CommandList commands = ReadirisPageCommands(inputs[i]);
        allTaken = dde.Execute(commands[0].c_str(), kCommandTimeoutMs) && allTaken;
        dde.Execute(commands[1].c_str(), kCommandTimeoutMs);
    }
    return allTaken;
}
} // namespace

bool ConnectReadiris(DdeClient& dde, const CString& programPath, const PeerBounds& bounds, bool& launched) {
    launched = false;
    if (!dde.Initialise())
        return false;
    if (dde.Connect("IRIS", "IOCR"))
        return true;
    launched = true;
    if (!programPath.IsEmpty()) {
        // Quoted, so that a path with spaces cannot start another program.
        CString commandLine;
        commandLine.Format("\"%s\" -nologo", programPath.c_str());
        StartedProcess started = StartCommandLine(commandLine, -1);
        if (started.started && WaitForWindowClass("Readiris", bounds.windowMs))
            dde.ConnectWithRetries("IRIS", "IOCR", kConnectAttempts, kConnectPauseMs);
    }
    if (!dde.Connected()) {
        dde.End();
        return false;
    }
    return true;
}

HandOver ReadirisBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                        int launch) {
    const ApplicationSettings& s = setup.settings;
    const DetectedApplication& d = setup.detected;
    HandOver result = HandOver::kDone;
    int pagesToFile = s.pagesToFile;
    CStringArray kept; // pages Readiris refused or did not recognise
    for (int k = 0; k < documents.GetSize(); ++k) {
        DdeClient dde;
        bool launched = false;
        if (!ConnectReadiris(dde, d.programPath, setup.bounds, launched)) {
            // The pages of a document Readiris never saw stay for the user.
            result = HandOver::kKeepInputs;
            continue;
        }
        const DocumentScript opening = ReadirisDocumentOpening(s, d.pdf);
        SendAll(dde, opening.commands);
        const CString output = documents[k] + opening.extension.c_str();
        bool allTaken = true;
        CStringArray taken;
        if (s.pageSingleFile) {
            allTaken = SendAllPages(dde, inputs);
        } else {
            // No number of pages per document means all of them in one.
            if (pagesToFile <= 0 || inputs.GetSize() < pagesToFile)
                pagesToFile = inputs.GetSize();
            taken = SendPages(dde, inputs, pagesToFile, kept);
        }
        dde.Execute(ReadirisOutputCommand(output).c_str(), kCommandTimeoutMs);
        const bool recognised = dde.Execute("[OCR]", kOcrTimeoutMs);
        // Until Readiris has recognised them, its pages are the only copy.
        for (int i = 0; i < taken.GetSize(); ++i) {
            if (recognised)
                DeleteFileA(taken[i]);
            else
                kept.Add(taken[i]);
        }
        if (!recognised || !allTaken)
            result = HandOver::kKeepInputs;
        dde.Execute("[NEW_DOCUMENT]", kCommandTimeoutMs);
        if (launched)
            dde.Execute("[ENDAPPLICATION]", kCommandTimeoutMs);
        SleepPumping(1000);
        dde.End();
        if (recognised && d.delaySeconds > 0) {
            for (int i = 0; i < d.delaySeconds * 10; ++i) {
                if (FileExists(output) && OutputReleased(output))
                    break;
                SleepPumping(100);
            }
        }
        HandOverToSendTo(s.sendTo, output, launch);
    }
    // One document at a time, the list ends with the pages no document took
    // (for want of a name, or of Readiris): they stay with the kept ones.
    if (!s.pageSingleFile) {
        kept.Append(inputs);
        inputs = kept;
        if (!inputs.IsEmpty())
            result = HandOver::kKeepInputs;
    }
    return result;
}

bool MakeReadirisPdf(const CString& programPath, const PeerBounds& bounds, int jpegQuality,
                     const CStringArray& pageFiles, const char* outputPath) {
    DdeClient dde;
    bool launched = false;
    if (!ConnectReadiris(dde, programPath, bounds, launched))
        return false;
    std::vector<std::string> pages;
    for (int i = 0; i < pageFiles.GetSize(); ++i)
        pages.push_back(pageFiles[i].c_str());
    SendAll(dde, ReadirisPdfScript(jpegQuality, pages, outputPath));
    if (launched)
        dde.Execute("[ENDAPPLICATION]", kCommandTimeoutMs);
    dde.End();
    return FileExists(outputPath);
}

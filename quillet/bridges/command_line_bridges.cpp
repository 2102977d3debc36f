// OCR programs started with a command line per document (DI Express,
// FineReader) or once for all pages (THOCR), each waited for within bounds.
#include <windows.h>

#include <vector>

#include "framework/paths.h"
#include "framework/process_waits.h"
#include "quillet/bridges/hand_over.h"
#include "quillet/bridges/list_files.h"
#include "quillet/bridges/ocr_command_lines.h"

namespace {
CString ShortPath(const CString& path) {
    char buffer[MAX_PATH] = "";
    const DWORD length = GetShortPathNameA(path, buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? path : CString(buffer);
}

// Runs a command line and waits for the program within the bound; false when
// it could not start or was still running at the end.
bool RunToEnd(const CString& commandLine, DWORD boundMs) {
    StartedProcess started = StartCommandLine(commandLine);
    return started.started && WaitForProcessEndWithin(started.process, boundMs);
}

// The pages an application finished with go; those it never had (a run that
// failed, or pages paired with no document) stay on `inputs`.
HandOver KeepUnreceived(CStringArray& inputs, const std::vector<bool>& received) {
    CStringArray kept;
    for (int i = 0; i < inputs.GetSize(); ++i) {
        if (!received[i])
            kept.Add(inputs[i]);
    }
    if (kept.IsEmpty())
        return HandOver::kDone;
    for (int i = 0; i < inputs.GetSize(); ++i) {
        if (received[i])
            DeleteFileA(inputs[i]);
    }
    inputs = kept;
    return HandOver::kKeepInputs;
}

} // namespace

HandOver DiExpressBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                         int launch) {
    const ApplicationSettings& s = setup.settings;
    const char* extension = OcrExtension(OcrProgram::kDiExpress, s.format);
    // One document of every page: all inputs go to it, or only its first
    // "PagesToFile" would be read and the rest deleted unread.
    const int perDocument = s.pageSingleFile ? 0 : s.pagesToFile;
    // Which inputs a finished DI Express run had.
    std::vector<bool> received(inputs.GetSize(), false);
    for (int k = 0; k < documents.GetSize(); ++k) {
        const CString list = TempFolder() + "HWOCRInput.txt";
        CStringArray pages;
        std::vector<int> indexes;
        CString output;
        const int first = perDocument != 0 ? k * perDocument : 0;
        const int end = perDocument != 0 ? first + perDocument : inputs.GetSize();
        for (int i = first; i < end && i >= 0 && i < inputs.GetSize(); ++i) {
            pages.Add(inputs[i]);
            indexes.push_back(i);
        }
        output = OcrOutputPath(documents[perDocument != 0 ? k : 0], extension);
        if (!WriteNewFile(list, PathLines(pages)))
            break;
        DiExpressOptions options;
        options.program = setup.detected.programPath;
        options.output = output;
        options.extension = extension;
        options.pdfQuality = s.pdfQuality;
        options.listFile = list;
        options.language = s.language;
        options.autoDeskew = s.autoDeskew;
        options.autoRotate = s.autoRotate;
        FILETIME started = {};
        GetSystemTimeAsFileTime(&started);
        // A run that ended without writing its document did not take the pages.
        if (!RunToEnd(DiExpressCommandLine(options), setup.bounds.programMs) || !WrittenSince(output, started))
            continue;
        for (int i : indexes)
            received[i] = true;
        if (!launch)
            continue;
        if (!s.sendTo.IsEmpty() && FileExists(s.sendTo))
            HandOverToSendTo(s.sendTo, output, launch);
        else if (!s.sendTo.IsEmpty())
            MessageBoxA(nullptr, s.sendTo, "", MB_OK);
    }
    return KeepUnreceived(inputs, received);
}

HandOver FineReaderBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents,
                          int launch) {
    const ApplicationSettings& s = setup.settings;
    const DetectedApplication& d = setup.detected;
    const char* extension = OcrExtension(OcrProgram::kFineReader, s.format);
    std::vector<bool> received(inputs.GetSize(), false);
    for (int k = 0; k < documents.GetSize() && k < inputs.GetSize(); ++k) {
        const CString output = OcrOutputPath(documents[k], extension);
        const CString commandLine = FineReaderCommandLine(d.programPath, output, d.supportLanguage != 0,
                                                          d.languageName, s.showOptionsDialog != 0,
                                                          ShortPath(inputs[k]));
        if (commandLine.GetLength() > kFineReaderMaxCommandLine)
            continue;
        FILETIME started = {};
        GetSystemTimeAsFileTime(&started);
        // A run that ended without writing its document did not take the page.
        if (!RunToEnd(commandLine, setup.bounds.programMs) || !WrittenSince(output, started))
            continue;
        received[k] = true;
        if (!s.sendTo.IsEmpty() && FileExists(s.sendTo))
            HandOverToSendTo(s.sendTo, output, launch);
    }
    // Pages beyond the documents never reach FineReader: they stay.
    return KeepUnreceived(inputs, received);
}

HandOver ThocrBridge(const ApplicationSetup& setup, CStringArray& inputs, const CStringArray& documents, int launch) {
    if (documents.GetSize() == 0)
        return HandOver::kKeepInputs;
    const ApplicationSettings& s = setup.settings;
    const CString output = OcrOutputPath(documents[0], OcrExtension(OcrProgram::kThocr, s.format));
    char list[MAX_PATH] = "";
    if (!GetTempFileNameA(TempFolder(), "THOCR.OCR", 0, list) || !WriteNewFile(list, PathLines(inputs)))
        return HandOver::kKeepInputs;
    if (!WriteNewFile(output, CString()))
        return HandOver::kKeepInputs;
    FILETIME started = {};
    GetSystemTimeAsFileTime(&started);
    // THOCR reads the pages after it started: they must outlive its run, and
    // stay when it ended without filling its document.
    const bool ended = RunToEnd(ThocrCommandLine(setup.detected.programPath, list, output), setup.bounds.programMs);
    HandOverToSendTo(s.sendTo, output, launch);
    return ended && WrittenSince(output, started) ? HandOver::kDone : HandOver::kKeepInputs;
}

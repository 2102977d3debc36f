// A stand-in of Readiris for the tests: a DDE server "IRIS"/"IOCR" with a
// window of class "Readiris". It logs every execute command in order and does
// what the scripts ask: "[SAVEIMG_MULTI]" writes an image PDF of the
// "[INPUT]" pages, "[OUTPUT]" and "[OCR]" write a text file listing the pages
// it recognised, "[ENDAPPLICATION]" ends it.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dde_server.h"
#include "family/pdf_library.h"
#include "family/pdf_library/make_pdf.h"
#include "standin_record.h"

namespace {
std::vector<std::string> g_pages;
std::string g_output;
int g_pdfQuality = 75;
// Writes the output late, as a Readiris still busy after "[OCR]" answered.
std::vector<std::thread> g_lateWriters;
std::atomic<int> g_pendingWrites{0};

// The text between "(" and the last ")" of a command.
std::string Argument(const std::string& command) {
    const size_t open = command.find('('), close = command.rfind(')');
    return open == std::string::npos || close == std::string::npos || close < open
               ? std::string()
               : command.substr(open + 1, close - open - 1);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool SavePdf(const std::string& path) {
    std::vector<PdfPageRecord> records(g_pages.size());
    for (size_t i = 0; i < g_pages.size(); ++i) {
        records[i] = {};
        records[i].kind = kPdfPageKind;
        wsprintfA(records[i].pageNumber, "%d", static_cast<int>(i + 1));
        lstrcpynA(records[i].path, g_pages[i].c_str(), sizeof(records[i].path));
    }
    int32_t written = 0;
    return pdf_make::MakePdf(static_cast<int>(records.size()), records.data(), path.c_str(), g_pdfQuality, &written,
                             nullptr, nullptr) != 0;
}

bool Execute(const std::string& command, const standin::Behaviour& behaviour) {
    standin::Log("execute: " + command);
    // A refusing Readiris still ends when told, so that it does not linger.
    if (command == "[ENDAPPLICATION]")
        PostQuitMessage(0);
    if (behaviour.mode == standin::Mode::kFail)
        return false;
    if (!behaviour.refuse.empty() && StartsWith(command, behaviour.refuse.c_str()))
        return false;
    if (StartsWith(command, "[INPUT]")) {
        g_pages.push_back(Argument(command));
        standin::LogPage(g_pages.back());
    } else if (StartsWith(command, "[OPTIONS_GRAPHICS_ADVANCED]")) {
        const std::string argument = Argument(command);
        const int quality = atoi(argument.substr(argument.rfind(',') + 1).c_str()) * 10 / 25;
        g_pdfQuality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    } else if (StartsWith(command, "[OUTPUT]")) {
        const std::string argument = Argument(command);
        g_output = argument.substr(0, argument.rfind(','));
    } else if (command == "[OCR]") {
        std::string text = "Recognised pages:\r\n";
        for (const std::string& page : g_pages)
            text += page + "\r\n";
        g_pages.clear();
        if (behaviour.outputDelayMs > 0) {
            ++g_pendingWrites;
            g_lateWriters.emplace_back([text, output = g_output, delay = behaviour.outputDelayMs] {
                Sleep(delay);
                if (standin::WriteText(output, text))
                    standin::Log("output: " + output);
                --g_pendingWrites;
            });
            return true;
        }
        if (!standin::WriteText(g_output, text))
            return false;
        standin::Log("output: " + g_output);
    } else if (StartsWith(command, "[SAVEIMG_MULTI]")) {
        const std::string argument = Argument(command);
        const std::string path = argument.substr(0, argument.rfind(','));
        if (!SavePdf(path))
            return false;
        standin::Log("pdf: " + path);
        g_pages.clear();
    } else if (command == "[NEW_DOCUMENT]") {
        g_pages.clear();
    }
    return true;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    standin::Log(std::string("command: ") + GetCommandLineA());
    const standin::Behaviour behaviour = standin::ReadBehaviour();
    standin::Behave(behaviour);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Readiris";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("Readiris", "Readiris stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                      nullptr, instance, nullptr);
    standin::DdeServer server("IRIS", "IOCR",
                              [&behaviour](const std::string& command) { return Execute(command, behaviour); });
    if (!window || !server.Start()) {
        standin::Log("error: no window or no DDE service");
        return 1;
    }
    standin::RunMessageLoop();
    // Still answering the conversation's end while the late output is written.
    while (g_pendingWrites > 0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(20);
    }
    for (std::thread& writer : g_lateWriters)
        writer.join();
    standin::Log("ended");
    DestroyWindow(window);
    return 0;
}

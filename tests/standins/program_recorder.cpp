// Stand-ins of the OCR, card and capture programs that take a command line:
// each logs its command line and the list or ini file it was given (with
// every page it names, as found when it reads them) and writes the output
// file, or gives the signal, that the button manager waits for. The role is
// chosen when the program is built (STANDIN_ROLE).
#include <windows.h>

#include <string>
#include <vector>

#include "standin_record.h"

namespace {
using standin::Log;
using standin::LogPage;

// The command line's arguments as the system's rules split them: quotes
// group and are dropped ("-O"C:\a b"" is "-OC:\a b").
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    const char* c = GetCommandLineA();
    bool first = true;
    while (*c) {
        while (*c == ' ' || *c == '\t')
            ++c;
        if (!*c)
            break;
        std::string arg;
        bool quoted = false;
        for (; *c && (quoted || (*c != ' ' && *c != '\t')); ++c) {
            if (*c == '"')
                quoted = !quoted;
            else
                arg += *c;
        }
        if (!first)
            args.push_back(arg);
        first = false;
    }
    return args;
}

// The value of the argument starting with `prefix`, or of the one after an
// argument equal to it.
std::string Option(const std::vector<std::string>& args, const std::string& prefix, bool next = false) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (next && args[i] == prefix && i + 1 < args.size())
            return args[i + 1];
        if (!next && args[i].rfind(prefix, 0) == 0)
            return args[i].substr(prefix.size());
    }
    return std::string();
}

// Logs the list and every page it names; the page is the line with
// `trailer` characters cut off its end.
std::vector<std::string> LogList(const std::string& path, size_t trailer = 0) {
    std::vector<std::string> pages;
    for (const std::string& line : standin::ReadLines(path)) {
        Log("list: " + line);
        if (line.size() > trailer) {
            pages.push_back(line.substr(0, line.size() - trailer));
            LogPage(pages.back());
        }
    }
    return pages;
}

bool WriteOutput(const std::string& output, const std::vector<std::string>& pages) {
    std::string text = std::string(STANDIN_ROLE) + " recognised:\r\n";
    for (const std::string& page : pages)
        text += page + "\r\n";
    if (!standin::WriteText(output, text))
        return false;
    Log("output: " + output);
    return true;
}

std::string Unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(20);
    }
}

int Run(const standin::Behaviour& behaviour, const std::vector<std::string>& args) {
    const std::string role = STANDIN_ROLE;
    const bool fail = behaviour.mode == standin::Mode::kFail;
    if (role == "maxreader") {
        // Its window shows while it works; the silent one keeps it for ever.
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "IMC_PCCR40";
        RegisterClassA(&windowClass);
        const HWND working = CreateWindowA("IMC_PCCR40", "MaxReader stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (behaviour.mode == standin::Mode::kSilent)
            for (;;)
                PumpFor(1000);
        PumpFor(behaviour.mode == standin::Mode::kSlow ? behaviour.delayMs : 300);
        std::vector<std::string> pages;
        for (const std::string& line : standin::ReadLines(Option(args, "/r", true))) {
            Log("data: " + line);
            if (line.rfind("file ", 0) == 0) {
                pages.push_back(line.substr(5));
                LogPage(pages.back());
            }
        }
        const bool written = !fail && WriteOutput(Option(args, "/filename="), pages);
        DestroyWindow(working);
        return written ? 0 : 1;
    }
    standin::Behave(behaviour);
    if (role == "diexpress") {
        const std::vector<std::string> pages = LogList(Option(args, "-I"));
        return !fail && WriteOutput(Option(args, "-O"), pages) ? 0 : 1;
    }
    if (role == "finereader") {
        const std::vector<std::string> pages = {args.empty() ? std::string() : args.back()};
        LogPage(pages[0]);
        return !fail && WriteOutput(Option(args, "/out", true), pages) ? 0 : 1;
    }
    if (role == "thocr") {
        const std::vector<std::string> pages = LogList(Option(args, "/b", true));
        return !fail && WriteOutput(Option(args, "/o", true), pages) ? 0 : 1;
    }
    if (role == "bizcard") {
        const std::string ini = Option(args, "/f=");
        for (const std::string& line : standin::ReadLines(ini)) {
            Log("list: " + line);
            const size_t equals = line.find('=');
            if (line.rfind("File", 0) == 0 && equals != std::string::npos && line.compare(0, 5, "File=") != 0)
                LogPage(Unquoted(line.substr(equals + 1)));
        }
        // BizCard removes the ini file once it has taken the cards.
        if (fail)
            return 1;
        DeleteFileA(ini.c_str());
        return 0;
    }
    if (role == "hotcard") {
        LogList(Option(args, "/rean"), 1);
        if (fail)
            return 1;
        const UINT answer = RegisterWindowMessageA("BCR_COMMANDLINE_MSG");
        if (behaviour.answer == "send")
            SendMessageTimeoutA(HWND_BROADCAST, answer, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
        else
            PostMessageA(HWND_BROADCAST, answer, 0, 0);
        Log("answered");
        return 0;
    }
    if (role == "kkyfile" || role == "kkypost") {
        LogList(args.empty() ? std::string() : args.back());
        return fail ? 1 : 0;
    }
    if (role == "dicapture") {
        const std::string list = args.empty() ? std::string() : args[0];
        for (const std::string& line : standin::ReadLines(list)) {
            Log("list: " + line);
            const size_t at = line.find("=1,0,");
            if (at != std::string::npos)
                LogPage(line.substr(at + 5));
        }
        // Refusing, it ends before it is ever idle, as a program that rejects its list does.
        if (fail)
            return 1;
        // Idle once its window takes messages.
        CreateWindowA("STATIC", "DI Capture stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                      GetModuleHandleA(nullptr), nullptr);
        PumpFor(500);
        return 0;
    }
    Log("error: unknown role " + role);
    return 2;
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Log(std::string("command: ") + GetCommandLineA());
    const int code = Run(standin::ReadBehaviour(), Arguments());
    Log("exit: " + std::to_string(code));
    return code;
}

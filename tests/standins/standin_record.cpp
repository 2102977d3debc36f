#include "standin_record.h"

#include <cstdio>
#include <fstream>

namespace standin {
namespace {
std::string ModulePath(HMODULE module) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}
} // namespace

std::string OwnFolder(HMODULE module) {
    const std::string path = ModulePath(module);
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string OwnName(HMODULE module) {
    const std::string path = ModulePath(module);
    std::string name = path.substr(path.find_last_of('\\') + 1);
    return name.substr(0, name.find_last_of('.'));
}

Behaviour ReadBehaviour(HMODULE module) {
    const std::string ini = OwnFolder(module) + OwnName(module) + ".ini";
    char mode[32] = "";
    GetPrivateProfileStringA("Behaviour", "Mode", "normal", mode, sizeof(mode), ini.c_str());
    Behaviour behaviour;
    const std::string text = mode;
    behaviour.mode = text == "slow" ? Mode::kSlow : text == "fail" ? Mode::kFail : text == "silent" ? Mode::kSilent
                                                                                                   : Mode::kNormal;
    behaviour.delayMs = GetPrivateProfileIntA("Behaviour", "Delay", 0, ini.c_str());
    char refuse[256] = "";
    GetPrivateProfileStringA("Behaviour", "Refuse", "", refuse, sizeof(refuse), ini.c_str());
    behaviour.refuse = refuse;
    behaviour.outputDelayMs = GetPrivateProfileIntA("Behaviour", "Output Delay", 0, ini.c_str());
    char answer[32] = "";
    GetPrivateProfileStringA("Behaviour", "Answer", "post", answer, sizeof(answer), ini.c_str());
    behaviour.answer = answer;
    return behaviour;
}

void Log(const std::string& line, HMODULE module) {
    const std::string path = OwnFolder(module) + OwnName(module) + ".log";
    // Appends whole lines only; several stand-ins may run at once.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void LogPage(const std::string& path, HMODULE module) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        Log("missing: " + path, module);
        return;
    }
    Log("page: " + path + " " + std::to_string(data.nFileSizeLow), module);
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

void Behave(const Behaviour& behaviour) {
    if (behaviour.mode == Mode::kSilent) {
        for (;;)
            Sleep(INFINITE);
    }
    if (behaviour.mode == Mode::kSlow)
        Sleep(behaviour.delayMs);
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace standin

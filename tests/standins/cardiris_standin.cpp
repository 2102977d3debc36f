// A stand-in of CardIris for the tests: a window of class
// "IRIS_CardirisApplication" that, once told command 372, serves DDE
// "CARDIRIS"/"SYSTEM" and logs every "[EXPORT](path)" with the page it names.
#include <windows.h>

#include <memory>
#include <string>

#include "dde_server.h"
#include "standin_record.h"

namespace {
constexpr WPARAM kStartCommand = 372;
std::unique_ptr<standin::DdeServer> g_server;
standin::Behaviour g_behaviour;

bool Execute(const std::string& command) {
    standin::Log("execute: " + command);
    if (g_behaviour.mode == standin::Mode::kFail)
        return false;
    if (command.rfind("[EXPORT](", 0) == 0 && command.back() == ')')
        standin::LogPage(command.substr(9, command.size() - 10));
    return true;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kStartCommand && !g_server) {
        standin::Log("command 372");
        g_server = std::make_unique<standin::DdeServer>("CARDIRIS", "SYSTEM", Execute);
        if (!g_server->Start())
            standin::Log("error: no DDE service");
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    standin::Log(std::string("command: ") + GetCommandLineA());
    g_behaviour = standin::ReadBehaviour();
    standin::Behave(g_behaviour);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "IRIS_CardirisApplication";
    RegisterClassA(&windowClass);
    if (!CreateWindowA("IRIS_CardirisApplication", "CardIris stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                       nullptr, instance, nullptr))
        return 1;
    standin::RunMessageLoop();
    g_server.reset();
    return 0;
}

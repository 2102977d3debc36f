// automation_probe.exe: an automation client of "Quillet.Application" for the
// start-up tests.
//   automation_probe TITLE
// creates the object and prints "created N" (N: the object's type
// information count), finds the process that owns the window TITLE and
// prints "server found"; then takes commands line by line from stdin:
//   release   releases the object, prints "released"
//   wait      waits up to 60 s for that process to end, prints "server exit CODE"
// and ends at the end of its input.
#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <cstring>

namespace {
// One line of output, at once: the test reads it while the probe waits.
void Say(const char* format, unsigned long value = 0) {
    printf(format, value);
    putchar('\n');
    fflush(stdout);
}

HANDLE OpenWindowProcess(const char* title) {
    HWND window = FindWindowA(nullptr, title);
    DWORD processId = 0;
    if (window)
        GetWindowThreadProcessId(window, &processId);
    return processId ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId) : nullptr;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: automation_probe TITLE\n");
        return 1;
    }
    // No calls come back to this client: a multithreaded apartment needs no message loop.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CLSID clsid;
    HRESULT result = CLSIDFromProgID(L"Quillet.Application", &clsid);
    if (FAILED(result)) {
        Say("no class 0x%08lx", static_cast<unsigned long>(result));
        return 2;
    }
    IDispatch* object = nullptr;
    result = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object));
    if (FAILED(result)) {
        Say("create failed 0x%08lx", static_cast<unsigned long>(result));
        return 3;
    }
    UINT count = 99;
    object->GetTypeInfoCount(&count);
    Say("created %lu", count);
    HANDLE server = OpenWindowProcess(argv[1]);
    if (!server) {
        fprintf(stderr, "automation_probe: no window \"%s\"\n", argv[1]);
        return 4;
    }
    Say("server found");

    char line[64];
    while (fgets(line, sizeof(line), stdin)) {
        if (strncmp(line, "release", 7) == 0 && object) {
            object->Release();
            object = nullptr;
            Say("released");
        } else if (strncmp(line, "wait", 4) == 0) {
            DWORD code = STILL_ACTIVE;
            if (WaitForSingleObject(server, 60000) == WAIT_OBJECT_0)
                GetExitCodeProcess(server, &code);
            Say("server exit %lu", code);
        }
    }
    CloseHandle(server);
    CoUninitialize();
    return 0;
}

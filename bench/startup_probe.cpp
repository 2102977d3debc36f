// Starts the button manager once and measures the time until its tray
// instance holds its mutex and answers in its message loop (its main window
// has read the buttons, attached their plug-ins and added the tray icon by
// then), and the process's peak working set at that moment.
//
//   startup_probe PROGRAM MUTEX_NAME WINDOW_TITLE
//
// MUTEX_NAME "-": only the window counts (a reference program without one).
// Prints "startup_ms N peak_working_set_kb N", then asks the program to quit.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: startup_probe PROGRAM MUTEX_NAME WINDOW_TITLE\n");
        return 2;
    }
    LARGE_INTEGER frequency, started, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOA startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    char commandLine[MAX_PATH + 3];
    snprintf(commandLine, sizeof(commandLine), "\"%s\"", argv[1]);
    QueryPerformanceCounter(&started);
    if (!CreateProcessA(argv[1], commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }
    double elapsed = -1;
    PROCESS_MEMORY_COUNTERS memory = {sizeof(memory)};
    for (int tries = 0; tries < 60000 && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; ++tries) {
        const bool anyMutex = strcmp(argv[2], "-") == 0;
        HANDLE mutex = anyMutex ? nullptr : OpenMutexA(SYNCHRONIZE, FALSE, argv[2]);
        HWND window = mutex || anyMutex ? FindWindowA(nullptr, argv[3]) : nullptr;
        DWORD_PTR answer = 0;
        bool ready = window && SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer);
        if (mutex)
            CloseHandle(mutex);
        if (ready) {
            QueryPerformanceCounter(&now);
            elapsed = 1000.0 * (now.QuadPart - started.QuadPart) / frequency.QuadPart;
            // Read while the program runs: Wine gives an ended process's counters as 0.
            GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));
            PostMessageA(window, WM_COMMAND, 32791, 0); // Quit: no question
            PostMessageA(window, WM_COMMAND, 32773, 0); // Exit
            PostMessageA(window, WM_CLOSE, 0, 0);         // a reference program
            break;
        }
        Sleep(1);
    }
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (elapsed < 0) {
        fprintf(stderr, "the program never became ready\n");
        return 1;
    }
    printf("startup_ms %.1f peak_working_set_kb %lu\n", elapsed,
           static_cast<unsigned long>(memory.PeakWorkingSetSize / 1024));
    return 0;
}

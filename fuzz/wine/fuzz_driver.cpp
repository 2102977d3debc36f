// The fuzzing driver of the readers that need Windows: runs one target over
// many inputs in one process.
//   fuzz_driver TARGET [--time-limit SECONDS] FILE_OR_FOLDER...
// Before each input it prints "> PATH" (flushed), so that whoever watches a
// crash knows the input that caused it; an input that runs longer than the
// time limit (default 10 s) ends the process with exit code 4 after "HANG PATH".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "fuzz_targets.h"

namespace {

struct NamedTarget {
    const char* name;
    FuzzTarget run;
};
const NamedTarget kTargets[] = {
    {"hdib", FuzzHDib},
    {"ini_table", FuzzIniTable},
    {"install_command_line", FuzzInstallCommandLine},
    {"protected_text", FuzzProtectedText},
    {"job_values", FuzzJobValues},
    {"export_values", FuzzExportValues},
    {"tallyvane_counters", FuzzTallyvaneCounters},
};

// A Unix path of the host (the corpora, the campaign's folders) as Wine's Z: drive sees it.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void AddInputs(const std::string& path, std::vector<std::string>& inputs) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "fuzz_driver: no such input: %s\n", path.c_str());
        std::exit(2);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        inputs.push_back(path);
        return;
    }
    WIN32_FIND_DATAA found;
    UniqueFind find(FindFirstFileA((path + "\\*").c_str(), &found));
    if (!find)
        return;
    std::vector<std::string> names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(path + "\\" + found.cFileName);
    } while (FindNextFileA(find.get(), &found));
    inputs.insert(inputs.end(), names.begin(), names.end());
}

bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.clear();
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return true;
}

// The watchdog: the input in progress and when it started.
struct Watch {
    CRITICAL_SECTION lock;
    std::string current;
    ULONGLONG started = 0;
    ULONGLONG limitMs = 10000;
};

DWORD WINAPI WatchThread(void* parameter) {
    Watch& watch = *static_cast<Watch*>(parameter);
    for (;;) {
        Sleep(250);
        EnterCriticalSection(&watch.lock);
        bool hung = watch.started != 0 && GetTickCount64() - watch.started > watch.limitMs;
        if (hung) {
            std::printf("HANG %s\n", watch.current.c_str());
            std::fflush(stdout);
            ExitProcess(4);
        }
        LeaveCriticalSection(&watch.lock);
    }
}

} // namespace

std::string FuzzInput::Text() const {
    const void* zero = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
    size_t length = zero ? static_cast<const uint8_t*>(zero) - bytes.data() : bytes.size();
    return std::string(reinterpret_cast<const char*>(bytes.data()), length);
}

void FuzzFailure(const FuzzInput& input, const char* what) {
    std::printf("FAULT %s: %s\n", input.path.c_str(), what);
    std::fflush(stdout);
    ExitProcess(3);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_driver TARGET [--time-limit SECONDS] FILE_OR_FOLDER...\n");
        return 2;
    }
    FuzzTarget target = nullptr;
    for (const NamedTarget& t : kTargets)
        if (std::strcmp(t.name, argv[1]) == 0)
            target = t.run;
    if (!target) {
        std::fprintf(stderr, "fuzz_driver: unknown target %s\n", argv[1]);
        return 2;
    }
    static Watch watch;
    InitializeCriticalSection(&watch.lock);
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--time-limit") == 0 && i + 1 < argc) {
            watch.limitMs = static_cast<ULONGLONG>(std::atoi(argv[++i])) * 1000;
            continue;
        }
        AddInputs(WindowsPath(argv[i]), inputs);
    }
    // A crash ends the process at once instead of opening an error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    UniqueHandle thread(CreateThread(nullptr, 0, WatchThread, &watch, 0, nullptr));
    FuzzInput input;
    for (const std::string& path : inputs) {
        if (!ReadInput(path, input.bytes)) {
            std::fprintf(stderr, "fuzz_driver: cannot read %s\n", path.c_str());
            return 2;
        }
        input.path = path;
        std::printf("> %s\n", path.c_str());
        std::fflush(stdout);
        EnterCriticalSection(&watch.lock);
        watch.current = path;
        watch.started = GetTickCount64();
        LeaveCriticalSection(&watch.lock);
        target(input);
        EnterCriticalSection(&watch.lock);
        watch.started = 0;
        LeaveCriticalSection(&watch.lock);
    }
    std::printf("done: %u inputs\n", static_cast<unsigned>(inputs.size()));
    std::fflush(stdout);
    // The watchdog thread may hold nothing now; the process ends with it.
    ExitProcess(0);
}

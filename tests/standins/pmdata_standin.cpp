// A stand-in of MaxReader's data library "PMDATA.DLL": it writes the data
// file as text ("count N", "file PATH" lines) for the MaxReader stand-in to
// read and logs every call beside itself.
#include <windows.h>

#include <cstdio>
#include <string>

#include "standin_record.h"

namespace {
HMODULE g_module = nullptr;

struct DataFile {
    FILE* file;
};
} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

__declspec(dllexport) void* openPMData(const char* path, int mode) {
    standin::Log(std::string("openPMData: ") + (path ? path : "(null)") + " " + std::to_string(mode), g_module);
    FILE* file = path ? std::fopen(path, "wb") : nullptr;
    return file ? new DataFile{file} : nullptr;
}

__declspec(dllexport) int writePMData_count(void* data, int count) {
    standin::Log("writePMData_count: " + std::to_string(count), g_module);
    if (!data)
        return 0;
    std::fprintf(static_cast<DataFile*>(data)->file, "count %d\r\n", count);
    // MaxReader reads the file while it is still open.
    std::fflush(static_cast<DataFile*>(data)->file);
    return 1;
}

__declspec(dllexport) int writePMData_fileName(void* data, const char* path) {
    standin::Log(std::string("writePMData_fileName: ") + (path ? path : "(null)"), g_module);
    if (!data || !path)
        return 0;
    std::fprintf(static_cast<DataFile*>(data)->file, "file %s\r\n", path);
    std::fflush(static_cast<DataFile*>(data)->file);
    return 1;
}

__declspec(dllexport) int closePMData(void* data) {
    standin::Log("closePMData", g_module);
    if (!data)
        return 0;
    std::fclose(static_cast<DataFile*>(data)->file);
    delete static_cast<DataFile*>(data);
    return 1;
}
}

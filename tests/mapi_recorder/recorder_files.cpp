#include "recorder_files.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "framework/handles.h"

namespace recorder {
namespace {

// Beside the module rather than in the temporary folder: each test that
// copies the library into its own folder gets its own answers and log, even
// when tests share a prefix.
std::string BesideModule(const char* name) {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&BesideModule), &self);
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(self, path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return {};
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

} // namespace

unsigned long Answer(const char* function) {
    std::string ini = BesideModule("Mapi32.ini");
    char text[32] = {};
    GetPrivateProfileStringA("Answers", function, "0", text, sizeof(text), ini.c_str());
    return std::strtoul(text, nullptr, 0);
}

void Log(const char* function, const std::string& fields) {
    std::string line = std::string("call=") + function + fields + "\r\n";
    UniqueFile file(CreateFileA(BesideModule("Mapi32.log").c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file)
        return;
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string Text(const char* text) {
    if (!text)
        return "(null)";
    std::string field;
    for (const char* p = text; *p; ++p) {
        if (*p == '%' || *p == '\t' || *p == '\r' || *p == '\n') {
            char code[4];
            std::snprintf(code, sizeof(code), "%%%02X", static_cast<unsigned char>(*p));
            field += code;
        } else {
            field += *p;
        }
    }
    return field;
}

} // namespace recorder

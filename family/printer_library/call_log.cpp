#include "family/printer_library/call_log.h"

#include <windows.h>

#include <string>

#include "framework/handles.h"

namespace {

// Tabs and line ends inside a name would break the line into fields or lines.
std::string Field(const char* text) {
    if (!text)
        return "-";
    std::string field = text;
    for (char& ch : field)
        if (ch == '\t' || ch == '\r' || ch == '\n')
            ch = ' ';
    return field;
}

std::string Number(const PrintContext* context, int32_t PrintContext::*member) {
    return context ? std::to_string(context->*member) : "-";
}

std::string LogPath() {
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(sizeof(folder), folder);
    if (length == 0 || length >= sizeof(folder))
        return {};
    return std::string(folder) + "PrnDriver.log";
}

} // namespace

void LogPrinterCall(int slot, const PrinterNames* names, const PrintContext* context, int result) {
    if (!names && context)
        names = context->names;
    std::string flags = "-";
    if (context) {
        char hex[16];
        wsprintfA(hex, "0x%X", static_cast<unsigned>(context->flags));
        flags = hex;
    }
    std::string line = "slot=" + std::to_string(slot) +                          //
                       "\tprinter=" + Field(names ? names->printer : nullptr) + //
                       "\tdriver=" + Field(names ? names->driver : nullptr) +   //
                       "\tport=" + Field(names ? names->port : nullptr) +       //
                       "\tcopies=" + Number(context, &PrintContext::copies) +   //
                       "\tscale=" + Number(context, &PrintContext::scale) +     //
                       "\tflags=" + flags + "\tresult=" + std::to_string(result) + "\r\n";
    std::string path = LogPath();
    if (path.empty())
        return;
    UniqueFile file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

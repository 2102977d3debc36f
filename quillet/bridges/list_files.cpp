#include "quillet/bridges/list_files.h"

#include "framework/handles.h"

CString TempFolder() {
    char folder[MAX_PATH] = "";
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    return length == 0 || length >= MAX_PATH ? CString() : CString(folder);
}

bool WriteNewFile(const char* path, const CString& text) {
    UniqueFile file(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.get(), text.c_str(), static_cast<DWORD>(text.GetLength()), &written, nullptr) &&
           written == static_cast<DWORD>(text.GetLength());
}

CString PathLines(const CStringArray& paths) {
    CString text;
    for (int i = 0; i < paths.GetSize(); ++i)
        text += paths[i] + "\r\n";
    return text;
}

CString LocalTimeStamp() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString stamp;
    stamp.Format("%02d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    return stamp;
}

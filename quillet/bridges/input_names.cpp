#include "quillet/bridges/input_names.h"

#include "family/image_record.h"

InputFormat InputFormatOf(int inputKind) {
    switch (inputKind) {
    case 1:
    case 4:
        return {"tif", kFormatTiff};
    case 2:
        return {"jpg", kFormatJpeg};
    case 3:
        return {"png", kFormatPng};
    default:
        return {"bmp", kFormatBmp};
    }
}

CString InputFileName(const char* folder, const SYSTEMTIME& now, int counter, int inputKind) {
    CString name;
    name.Format("%s%02d%02d%02d%02d%02d%02d-%02d.%s", folder, now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, counter, InputFormatOf(inputKind).extension);
    return name;
}

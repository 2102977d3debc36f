#include "quillet/bridges/application_names.h"

#include <cstring>

CString ApplicationNameOfDll(const char* dll) {
    static const struct {
        const char* dll;
        const char* name;
    } kNames[] = {
        {"ocruser.dll", "readiris"}, {"finereader.dll", "finereader"}, {"maxreader.dll", "maxreader"},
        {"thocr.dll", "thocr"},      {"bizcard.dll", "bizcard"},       {"cardiris.dll", "cardiris"},
        {"hotcard.dll", "hotcard"},  {"kkyfile.dll", "kkyfile"},       {"kkypost.dll", "kkypost"},
        {"hwocr.dll", "di express"},
    };
    CString lower = dll;
    lower.MakeLower();
    for (const auto& entry : kNames) {
        if (lower == entry.dll)
            return entry.name;
    }
    return lower;
}

CString CanonicalApplicationName(const char* name) {
    CString lower = name;
    lower.MakeLower();
    if (lower == "di express 6")
        return "di express";
    if (lower == "bizcard finder")
        return "hotcard";
    return lower;
}

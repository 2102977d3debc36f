#include "family/scanner/device/page_folder.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "framework/handles.h"

namespace {

bool IsImageName(const char* name) {
    const char* dot = strrchr(name, '.');
    if (!dot)
        return false;
    for (const char* ext : {".bmp", ".jpg", ".jpeg", ".png", ".tif", ".tiff"}) {
        if (_stricmp(dot, ext) == 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> ListPageFiles(const char* folder) {
    std::vector<std::string> names;
    std::string base(folder ? folder : "");
    if (base.empty())
        return names;
    if (base.back() != '\\' && base.back() != '/')
        base += '\\';
    WIN32_FIND_DATAA found;
    UniqueFind search(FindFirstFileA((base + "*").c_str(), &found));
    if (!search)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsImageName(found.cFileName))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search.get(), &found));
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return _stricmp(a.c_str(), b.c_str()) < 0; });
    for (std::string& name : names)
        name.insert(0, base);
    return names;
}

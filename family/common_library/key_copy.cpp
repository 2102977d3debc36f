// The sub-keys of each level are listed before its destination is created, so
// that copying a key into its own sub-tree ends.
#include "family/common_library/key_copy.h"

#include <string>
#include <vector>

#include "framework/handles.h"

namespace common_library {
namespace {

bool CopyValues(HKEY source, HKEY destination) {
    DWORD valueCount = 0, maxName = 0, maxData = 0;
    if (RegQueryInfoKeyA(source, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valueCount, &maxName,
                         &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    std::vector<char> name(maxName + 2);
    std::vector<BYTE> data(maxData + 2);
    for (DWORD i = 0; i < valueCount; ++i) {
        DWORD nameLength = static_cast<DWORD>(name.size()), dataLength = static_cast<DWORD>(data.size()), type = 0;
        LONG status = RegEnumValueA(source, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            return false;
        if (RegSetValueExA(destination, name.data(), 0, type, data.data(), dataLength) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

std::vector<std::string> SubKeyNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        LONG status = RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool CopyTree(HKEY source, HKEY destinationParent, const char* destinationName, int depth) {
    if (depth > kMaxDepth)
        return false;
    std::vector<std::string> children = SubKeyNames(source);
    UniqueKey destination;
    if (RegCreateKeyExA(destinationParent, destinationName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, destination.put(), nullptr) != ERROR_SUCCESS)
        return false;
    if (!CopyValues(source, destination.get()))
        return false;
    for (const std::string& child : children) {
        UniqueKey sourceChild;
        if (RegOpenKeyExA(source, child.c_str(), 0, KEY_READ, sourceChild.put()) != ERROR_SUCCESS)
            return false;
        if (!CopyTree(sourceChild.get(), destination.get(), child.c_str(), depth + 1))
            return false;
    }
    return true;
}

} // namespace

bool CopyKey(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot, const char* destinationPath) {
    if (!sourceRoot || !destinationRoot || !sourcePath || !*sourcePath || !destinationPath || !*destinationPath)
        return false;
    UniqueKey source;
    if (RegOpenKeyExA(sourceRoot, sourcePath, 0, KEY_READ, source.put()) != ERROR_SUCCESS)
        return false;
    return CopyTree(source.get(), destinationRoot, destinationPath, 0);
}

} // namespace common_library

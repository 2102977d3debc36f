#include "standin_util.h"

#include <cstdio>

#include "framework/handles.h"

namespace {
std::string OwnPath() {
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}
} // namespace

std::string OwnFolder() {
    std::string path = OwnPath();
    return path.substr(0, path.rfind('\\') + 1);
}

std::string OwnFileName() {
    std::string path = OwnPath();
    return path.substr(path.rfind('\\') + 1);
}

void AppendLog(const std::string& name, const std::string& line) {
    FILE* file = fopen((OwnFolder() + name).c_str(), "a");
    if (!file)
        return;
    fprintf(file, "%s\n", line.c_str());
    fclose(file);
}

std::vector<std::string> SplitArguments(const char* commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false, any = false;
    for (const char* p = commandLine ? commandLine : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                arguments.push_back(current);
            current.clear();
            any = false;
        } else {
            current += *p;
            any = true;
        }
    }
    if (any)
        arguments.push_back(current);
    return arguments;
}

bool CreateMark(const std::string& mark, bool installed) {
    HKEY root = nullptr;
    std::string rest;
    for (const auto& [name, key] : {std::pair{"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
                                    std::pair{"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER}}) {
        std::string prefix = name;
        if (mark.compare(0, prefix.size(), prefix) == 0) {
            root = key;
            rest = mark.substr(prefix.size());
        }
    }
    if (!root)
        return false;
    UniqueKey key;
    if (RegCreateKeyExA(root, rest.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    if (installed) {
        DWORD one = 1;
        RegSetValueExA(key.get(), "INSTALLED", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    }
    return true;
}

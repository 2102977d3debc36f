// A registry key with everything below it, kept in memory: to put a key back
// as it was, or to make a copy of it under another name.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

struct RegistrySnapshot {
    struct Value {
        std::string name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    bool exists = false;
    std::vector<Value> values;
    std::vector<std::pair<std::string, RegistrySnapshot>> keys;
};

// The values of an open key, in the registry's order.
std::vector<RegistrySnapshot::Value> ReadKeyValues(HKEY key);

// The key `path` below `parent` as it is now; `exists` false when it is missing.
RegistrySnapshot TakeRegistrySnapshot(HKEY parent, const char* path);
// Makes the key `path` below `parent` exactly the snapshot: values and keys
// that came later go, a snapshot of a missing key deletes it. False when
// something could not be written.
bool RestoreRegistrySnapshot(HKEY parent, const char* path, const RegistrySnapshot& snapshot);

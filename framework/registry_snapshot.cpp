/*
 * Copies a registry key with its whole subtree into memory and writes it back. Reading recurses
 * between TakeRegistrySnapshot, which opens one key, and ReadKey, which fills in its values and
 * calls back for each subkey. Writing recurses through WriteKey alone, after
 * RestoreRegistrySnapshot has removed what stood at the path. Each level opens its subkeys
 * relative to its own handle, so that handle stays open until the level is done.
 */
#include "framework/registry_snapshot.h"

#include "framework/handles.h"

namespace {

constexpr DWORD kMaxKeyName = 256;

void ReadKey(HKEY key, RegistrySnapshot& snapshot) {
    snapshot.exists = true;
    snapshot.values = ReadKeyValues(key);
    char subName[kMaxKeyName];
    for (DWORD index = 0;; ++index) {
        // The call overwrites length with the length of the name found, so it must be set to the
        // full buffer again for each subkey.
        DWORD length = sizeof subName;
        if (RegEnumKeyExA(key, index, subName, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        snapshot.keys.emplace_back(subName, TakeRegistrySnapshot(key, subName));
    }
}

bool WriteKey(HKEY parent, const char* path, const RegistrySnapshot& snapshot) {
    UniqueKey key;
    if (RegCreateKeyExA(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = true;
    for (const RegistrySnapshot::Value& value : snapshot.values)
        ok = RegSetValueExA(key.get(), value.name.c_str(), 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS &&
             ok;
    for (const auto& sub : snapshot.keys)
        ok = WriteKey(key.get(), sub.first.c_str(), sub.second) && ok;
    return ok;
}

} // namespace

std::vector<RegistrySnapshot::Value> ReadKeyValues(HKEY key) {
    std::vector<RegistrySnapshot::Value> values;
    DWORD longestName = 0, longestData = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
    // The reported name length leaves out the terminator, hence one more.
    std::vector<char> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()),
              type = 0;
        if (RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, data.data(),
                          &size) != ERROR_SUCCESS)
            break;
        // On return nameLength and size hold the actual lengths, so the bytes are kept exactly as
        // stored, with or without a terminator.
        values.push_back({std::string(name.data(), nameLength), type,
                          std::vector<BYTE>(data.begin(), data.begin() + size)});
    }
    return values;
}

RegistrySnapshot TakeRegistrySnapshot(HKEY parent, const char* path) {
    RegistrySnapshot snapshot;
    UniqueKey key;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS)
        ReadKey(key.get(), snapshot);
    return snapshot;
}

bool RestoreRegistrySnapshot(HKEY parent, const char* path, const RegistrySnapshot& snapshot) {
    const LONG deleted = RegDeleteTreeA(parent, path);
    // The result is not checked, so it does not matter if the tree call already took the key
    // itself.
    if (deleted == ERROR_SUCCESS)
        RegDeleteKeyA(parent, path);
    else if (deleted != ERROR_FILE_NOT_FOUND)
        return false;
    return !snapshot.exists || WriteKey(parent, path, snapshot);
}

// The UI driver's registry commands, in the registry view of the programs
// under test. Keys are written as reg.exe takes them ("HKLM\Software\...",
// "HKEY_CURRENT_USER\..."); names and texts are UTF-8.
//
// Each returns the answer's fields and throws NotThere for a key or value
// that is not there, DriverError when the registry refuses.
#pragma once
#include <string>
#include <vector>

#include "protocol.h"

// TYPE and DATA: REG_SZ / REG_EXPAND_SZ text, REG_MULTI_SZ texts joined by
// NUL characters, REG_DWORD / REG_QWORD in decimal, anything else (REG_BINARY,
// REG_NONE, ...) as lower-case hex bytes.
std::vector<std::string> RegistryRead(const std::string& key, const std::string& name);
// Creates the key as needed. TYPE is one of the names above; DATA as
// RegistryRead gives it (numbers may also be 0x hex or negative).
void RegistryWrite(const std::string& key, const std::string& name, const std::string& type, const std::string& data);
void RegistryCreateKey(const std::string& key);
void RegistryDeleteValue(const std::string& key, const std::string& name);
// The key with everything below it.
void RegistryDeleteKey(const std::string& key);
// "key:NAME" for each subkey, then "value:NAME" for each value.
std::vector<std::string> RegistryList(const std::string& key);

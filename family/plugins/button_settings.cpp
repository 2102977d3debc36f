#include "family/plugins/button_settings.h"

#include "framework/handles.h"
#include "framework/registry_values.h"

namespace button_settings {
namespace {

std::string Text(HKEY settings, const char* sub, const char* name) {
    UniqueKey key;
    if (RegOpenKeyExA(settings, sub, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return {};
    CString text;
    return ReadRegText(key.get(), name, text) ? std::string(text.c_str()) : std::string();
}

bool SetText(HKEY settings, const char* sub, const char* name, const std::string& text) {
    return RegSetKeyValueA(settings, sub, name, REG_SZ, text.c_str(),
                           static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

} // namespace

std::string ModeKeyName(HKEY settings) {
    DWORD mode = 0;
    ReadRegNumber(settings, "Mode", mode);
    // The job engine's names of the modes 0 to 3.
    static const char* const kNames[] = {"Color", "Gray", "BW", "Color"};
    return kNames[mode < 4 ? mode : 0];
}

std::string Folder(HKEY settings) {
    return Text(settings, "Folder", "1");
}
std::string Prefix(HKEY settings) {
    return Text(settings, nullptr, "String Prefix");
}

int Format(HKEY settings) {
    UniqueKey key;
    DWORD entry = 0;
    if (RegOpenKeyExA(settings, ModeKeyName(settings).c_str(), 0, KEY_READ, key.put()) ==
        ERROR_SUCCESS)
        ReadRegNumber(key.get(), "Format", entry);
    return static_cast<int>(entry);
}

bool SetFolder(HKEY settings, const std::string& folder) {
    return SetText(settings, "Folder", "1", folder);
}
bool SetPrefix(HKEY settings, const std::string& prefix) {
    return SetText(settings, nullptr, "String Prefix", prefix);
}

bool SetFormat(HKEY settings, int entry) {
    const DWORD value = static_cast<DWORD>(entry);
    return RegSetKeyValueA(settings, ModeKeyName(settings).c_str(), "Format", REG_DWORD, &value,
                           sizeof value) == ERROR_SUCCESS;
}

} // namespace button_settings

#include "family/plugins/button_settings.h"

#include <vector>

#include "family/scrambled_text.h"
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

namespace {
constexpr char kSession[] = "Session\\1";
constexpr char kPassword[] = "Password";
} // namespace

bool HasSession(HKEY settings) {
    UniqueKey key;
    return RegOpenKeyExA(settings, kSession, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

std::string Password(HKEY settings) {
    std::vector<unsigned char> stored(1024);
    DWORD size = static_cast<DWORD>(stored.size());
    DWORD type = 0;
    if (RegGetValueA(settings, kSession, kPassword, RRF_RT_REG_BINARY, &type, stored.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    return scrambled_text::Unscramble(stored.data(), size);
}

bool SetPassword(HKEY settings, const std::string& password) {
    const std::vector<unsigned char> stored = scrambled_text::Scramble(password);
    return RegSetKeyValueA(settings, kSession, kPassword, REG_BINARY, stored.data(),
                           static_cast<DWORD>(stored.size())) == ERROR_SUCCESS;
}

bool SetFormat(HKEY settings, int entry) {
    const DWORD value = static_cast<DWORD>(entry);
    return RegSetKeyValueA(settings, ModeKeyName(settings).c_str(), "Format", REG_DWORD, &value,
                           sizeof value) == ERROR_SUCCESS;
}

} // namespace button_settings

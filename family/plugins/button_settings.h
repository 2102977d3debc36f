// The values of a button settings key that the plug-ins' view edits, under
// their job-file names: "Folder\1", "String Prefix", and "Format" of the
// button's colour mode ("Color", "Gray" or "BW" by "Mode").
#pragma once
#include <windows.h>

#include <string>

namespace button_settings {

std::string Folder(HKEY settings);
std::string Prefix(HKEY settings);
// The 1-based entry of the manager key's "File Format" list; 0 when unset.
int Format(HKEY settings);

bool SetFolder(HKEY settings, const std::string& folder);
bool SetPrefix(HKEY settings, const std::string& prefix);
bool SetFormat(HKEY settings, int entry);

// The FTP session's password ("Session\1" "Password"), kept scrambled as the
// job file export expects; HasSession tells whether the button has a session.
bool HasSession(HKEY settings);
std::string Password(HKEY settings);
bool SetPassword(HKEY settings, const std::string& password);

// The key of the button's colour mode.
std::string ModeKeyName(HKEY settings);

} // namespace button_settings

// The folders the installer's placeholders stand for.
#pragma once
#include <functional>
#include <string>

// The first two characters of the system directory, e.g. "C:".
std::string SystemDrive();
// The first two characters of the Windows directory, e.g. "C:".
std::string WindowsDrive();
// HKLM "Software\Microsoft\Windows\CurrentVersion" "ProgramFilesDir", or
// `drive` + "\Program Files" when it cannot be read.
std::string ProgramFilesFolder(const std::string& drive);
// The install path of Model.ini: "%1" becomes the system drive; otherwise "%2"
// becomes the program-files folder. Only the first of the two found is handled.
std::string ExpandInstallPath(std::string path, const std::string& systemDrive,
                              const std::function<std::string()>& programFiles);

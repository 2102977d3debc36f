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
// Start-up step 9: "%1" → the system drive; otherwise "%2" → the
// program-files folder. Only the first of the two found is handled.
std::string ExpandInstallPath(std::string path, const std::string& systemDrive,
                              const std::function<std::string()>& programFiles);
// The folder of a module path with its trailing backslash.
std::string FolderOf(const std::string& path);
bool FileExists(const std::string& path);

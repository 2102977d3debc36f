// Scratch files and folders for the installer core's tests, in the temporary folder.
#pragma once
#include <string>

// A fresh, empty folder below the temporary folder, ending in a backslash.
std::string MakeScratchFolder(const std::string& name);
void WriteFile(const std::string& path, const std::string& content);
void RemoveTree(const std::string& folder);

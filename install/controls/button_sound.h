// The sounds of the skinned buttons, played on short-lived threads of their own.
#pragma once
#include <string>

class IniTable;

// Plays the file when AP.INI [SYSTEM] "SOUND" reads as 1; a missing file
// plays nothing (not the system's default sound).
void PlayButtonSound(IniTable& apTable, const std::string& path);

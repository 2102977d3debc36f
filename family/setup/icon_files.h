// The icons the programs name, drawn by the set-up into the program folder.
#pragma once
#include <string>
#include <vector>

// Writes every state and template icon into the folder (ending with "\");
// answers the number of icons that could not be written.
int WriteIcons(const std::string& folder);
// The icon file names WriteIcons writes.
std::vector<std::string> IconNames();

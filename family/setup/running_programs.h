// Programs of a product's folder that still run when it is uninstalled: their
// files could not be removed. The button manager is asked to quit its own way
// ("Quillet.exe /q"), the others get a close request to their windows.
#pragma once
#include <string>

// Ends what runs from `folder` (with its final backslash), waiting a bounded
// time; answers how many processes still run afterwards.
int EndProgramsRunningFrom(const std::string& folder);

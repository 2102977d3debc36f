#pragma once
#include <string>
#include <vector>

// The image files (BMP, JPEG, PNG, TIFF by their extension) of the folder as
// full paths, in name order regardless of case; sub-folders are left out.
std::vector<std::string> ListPageFiles(const char* folder);

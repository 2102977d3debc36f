// A stand-in for the Image Library's table, for unit tests of the scan
// library: it makes blank images of the asked size and "loads" any file whose
// name does not contain "broken", remembering what it was asked.
#pragma once
#include <string>
#include <vector>

#include "family/image_record.h"

namespace fake_images {

void** Table();
void Reset();

// Paths given to load, in call order.
const std::vector<std::string>& LoadedPaths();
// Images made and not yet released.
int Alive();

void Release(ImageRecord* image);

} // namespace fake_images

// image_slot::kLoad: load the first page of a BMP, JPEG, PNG or TIFF file, recognised
// by its first bytes (not its extension).
#pragma once
#include "family/image_record.h"

namespace image_load {
ImageRecord* Load(const char* path);
}

// image_slot::kSave: save an image as BMP, JPEG, PNG or TIFF (single or appended page).
#pragma once
#include "family/image_record.h"

namespace image_save {

// The quality a save options record asks for, 0 to 100: -1 means 0, 0 means
// 100, values beyond the range are clamped.
int EffectiveQuality(int requested);

int Save(const char* path, int format, const ImageSaveOptions* options, ImageRecord* image);

} // namespace image_save

// What every image loader's target checks of a loaded page: the record is one
// the library accepts, and every byte of its pixels can be read.
#pragma once
#include "family/image_record.h"

// Releases the image; aborts when the record is inconsistent.
void CheckAndRelease(ImageRecord* image);

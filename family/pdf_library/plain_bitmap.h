// Page files that are plain colour or gray bitmaps, as the job engine's
// temporary pages are, compressed a strip of rows at a time as they are read.
// No whole copy of the page is read or made: a join then touches little new
// memory (dear under Wine, and again at every load of the library), and the
// strip being compressed stays in the processor's cache.
#pragma once
#include "family/pdf_library/page_image.h"

enum class PlainBitmap {
    kEncoded,  // page holds the file's image
    kNotPlain, // not such a bitmap, or not readable this way: read it as any page file
    kFailed,   // such a bitmap that could not be read to its end or compressed
};

PlainBitmap EncodePlainBitmap(const char* path, int quality, PageImage& page);

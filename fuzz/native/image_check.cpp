#include "image_check.h"

#include <cstdlib>

#include "family/image_library/image_store.h"

void CheckAndRelease(ImageRecord* image) {
    if (!image)
        return;
    if (!image_store::IsValid(image))
        std::abort();
    // The first and last byte of every row: the sanitizer sees a buffer
    // shorter than the header says, without reading hundreds of megabytes.
    unsigned sum = 0;
    for (int y = 0; y < image->header->height; ++y) {
        const uint8_t* row = image_store::Row(image, y);
        sum += row[0] + row[image->header->stride - 1];
    }
    volatile unsigned keep = sum;
    (void)keep;
    image_store::Release(image);
}

#include "image_check.h"

#include <cstdlib>

#include "image_store.h"

void CheckAndRelease(ImageRecord* image) {
    if (!image)
        return;
    if (!image_store::IsValid(image))
        std::abort();
    // Reading every row lets the sanitizer see a buffer shorter than its header says.
    unsigned sum = 0;
    for (int y = 0; y < image->header->height; ++y) {
        const uint8_t* row = image_store::Row(image, y);
        for (int x = 0; x < image->header->stride; ++x)
            sum += row[x];
    }
    volatile unsigned keep = sum;
    (void)keep;
    image_store::Release(image);
}

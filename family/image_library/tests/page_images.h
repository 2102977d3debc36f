// Page images of the codec tests, made in the image store itself: their
// owner, and a document with a picture on it.
#pragma once
#include <memory>

#include "family/image_library/tests/image_library_client.h"
#include "family/image_library/image_store.h"

struct ReleaseImage {
    void operator()(ImageRecord* image) const { image_store::Release(image); }
};
using Image = std::unique_ptr<ImageRecord, ReleaseImage>;

// Text, frame and band, and noisy gradients, so that parts of the page
// compress unalike; null when the store refuses the size.
inline Image Page(int bits, int width, int height, int seed = 0) {
    Image image(image_store::Create(width, height, bits, 200));
    if (image) {
        DrawSamplePage(image.get(), seed);
        DrawPhoto(image.get(), seed);
    }
    return image;
}

// The image data of a PNG file (the zlib stream its IDAT chunks carry),
// deflated in horizontal strips of rows on several threads. Each strip is raw
// deflate primed with the 32 KiB of filtered rows before it, so the stream is
// hardly larger than one deflate over every row; all strips but the last end
// on a byte boundary (a sync flush), and the zlib header and the Adler-32 of
// all rows go round them.
#pragma once
#include <cstdint>

#include "family/image_library/codecs.h"
#include "family/image_library/thread_start.h"

namespace codecs {

// How a page is cut: strips of at least kMinPngStripBytes, a few for each
// thread, since the strips of a page cost unalike (a picture takes deflate
// several times as long as text) and a thread that is done takes the next.
constexpr int kMaxPngThreads = 8;
constexpr int kPngStripsPerThread = 4;
constexpr uint64_t kMinPngStripBytes = 256u << 10; // below this a strip costs more than it saves

// The plan for an image of this many bytes of rows on this many processors.
StripPlan PlanPngStrips(uint64_t imageBytes, int processors);
// The same for this image on this machine (the processors this process may use).
StripPlan PlanPngStrips(const ImageRecord* image);

// The zlib stream of the image's rows, filtered as libpng filters them by
// default, at zlib level 6 (replaces out's content). The strips are brought
// into 1 to the image's height, the threads into 1 to the strips. The
// calling thread deflates strips too, all of them when no other thread can
// start, and joins the others before it returns. The stream does not depend
// on the threads. False when memory ran out; throws nothing.
bool DeflatePngRows(const ImageRecord* image, const StripPlan& plan, Bytes& out,
                    const ThreadStarter& start = StartThread);

} // namespace codecs

// JPEG pages of a TIFF file compressed on several threads by libtiff's own
// codec. The page's strips are cut into ranges: the calling thread writes the
// first range straight into the file, every other range is written into a
// TIFF of its own in memory, as many rows high as the range and with the
// page's other tags, and its strips go into the file as raw strips, in order.
// Each JPEG strip is a stream of its own that depends only on the tags and
// its rows (the tables are the same for every range), so the file is byte
// for byte the one libtiff writes on one thread.
#pragma once
#include <cstdint>

#include <tiffio.h>

#include "family/image_record.h"

#include "family/image_library/thread_start.h"

namespace codecs {

// A page is cut into ranges of strips, its plan's parts.
// A thread takes about a millisecond from its start to its end under Wine,
// a seventh of a colour page's JPEG: past four threads a page gains nothing
// there. Finer ranges than one a thread cost more than they balance.
constexpr int kMaxTiffThreads = 4;

// The plan for a JPEG page of this many strips on this many processors: a
// thread a processor, up to kMaxTiffThreads and the strips, and a range a
// thread. One thread: the page in one range, written row by row on the
// calling thread.
StripPlan PlanTiffStrips(uint32_t strips, int processors);
// The same for this page and quality on this machine (the processors this
// process may use); one range for every page that is not JPEG-compressed.
StripPlan PlanTiffStrips(const ImageRecord* image, int quality);

// The image's rows into tif, whose tags SetTiffPageTags set for a JPEG page
// of the image's height, in the plan's ranges (brought into 1 to the strips)
// on up to its threads (1 to the ranges), the calling thread among them. A
// thread that cannot start leaves its ranges to the others; every thread is
// joined before this returns; the helpers call start too, one call at a
// time. The file does not depend on the plan. False when libtiff or memory
// failed; throws nothing.
bool WriteTiffStrips(TIFF* tif, const ImageRecord* image, int quality, const StripPlan& plan,
                     const ThreadStarter& start = StartThread);

// WriteTiff with the plan given, which only JPEG pages follow (tiff_writer.cpp).
bool WriteTiffPage(const char* path, const ImageRecord* image, int quality, bool append, const StripPlan& plan,
                   const ThreadStarter& start = StartThread);

} // namespace codecs

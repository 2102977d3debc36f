// Rows of a page as a PNG's image data holds them before deflate: each in
// PNG's sample order (red-green-blue; 1-bit with 0 for black), behind the
// filter byte libpng's default choice gives it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "family/image_record.h"

namespace codecs {

class PngRowFilter {
public:
    // Throws std::bad_alloc. Reads the image's rows, never writes them.
    explicit PngRowFilter(const ImageRecord* image);

    // Bytes of one filtered row: the filter byte and the row's bytes.
    size_t FilteredBytes() const { return 1 + m_rowBytes; }

    // Writes row y, filtered against row y - 1 (zeros above the top row), to
    // out (FilteredBytes() bytes). Rows asked for from the top down reuse
    // the row above; any other order costs one row more.
    void Filter(int y, uint8_t* out);

    // Whether rows get filter types besides None (libpng then deflates with
    // the strategy meant for filtered data).
    bool Adaptive() const;

private:
    void Samples(int y, uint8_t* out) const;
    // The filtered row of this filter type into m_trial; its sum of byte
    // magnitudes, or a sum above limit as soon as it passes limit.
    size_t Trial(int type, size_t limit);

    const ImageRecord* m_image;
    size_t m_rowBytes;
    size_t m_pixelBytes; // the distance to "the byte to the left": 1 or 3
    unsigned m_filters;  // PNG_FILTER_* bits worth trying
    int m_current = -1;  // the row m_row holds
    std::vector<uint8_t> m_above, m_row, m_trial, m_best;
};

} // namespace codecs

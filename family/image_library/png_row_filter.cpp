#include "family/image_library/png_row_filter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"

namespace codecs {
namespace {

enum FilterType { kNone, kSub, kUp, kAverage, kPaeth };
constexpr unsigned Bit(FilterType type) { return 1u << type; }

// libpng's measure of a filtered row: the sum of its bytes taken as signed.
inline size_t Magnitude(uint8_t v) { return v < 128 ? v : 256u - v; }

inline int PaethPredictor(int left, int above, int corner) {
    const int toLeft = std::abs(above - corner), toAbove = std::abs(left - corner);
    const int toCorner = std::abs(left + above - 2 * corner);
    if (toLeft <= toAbove && toLeft <= toCorner)
        return left;
    return toAbove <= toCorner ? above : corner;
}

// One filter type over a row: the first pixel's bytes have zeros to their
// left. Stops once the sum passes limit, since such a row cannot be chosen.
template <typename Predict>
size_t FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, size_t pixelBytes, uint8_t* out,
                 size_t limit, Predict predict) {
    size_t sum = 0;
    const size_t first = std::min(pixelBytes, bytes);
    for (size_t i = 0; i < first; ++i) {
        out[i] = static_cast<uint8_t>(row[i] - predict(0, above[i], 0));
        sum += Magnitude(out[i]);
    }
    for (size_t i = first; i < bytes; ++i) {
        out[i] = static_cast<uint8_t>(row[i] - predict(row[i - pixelBytes], above[i], above[i - pixelBytes]));
        sum += Magnitude(out[i]);
        if (sum > limit)
            break;
    }
    return sum;
}

} // namespace

PngRowFilter::PngRowFilter(const ImageRecord* image) : m_image(image) {
    const ImageHeader& h = *image->header;
    m_rowBytes = (static_cast<size_t>(h.width) * h.bitsPerPixel + 7) / 8;
    m_pixelBytes = h.bitsPerPixel == 24 ? 3 : 1;
    // What libpng does by default: rows of fewer than 8 bits a sample go
    // unfiltered, the others try every type but those with nothing to
    // predict from (no row above in a one-row image, no pixel to the left in
    // a one-pixel-wide one).
    if (h.bitsPerPixel < 8) {
        m_filters = Bit(kNone);
    } else {
        m_filters = Bit(kNone) | Bit(kSub) | Bit(kUp) | Bit(kAverage) | Bit(kPaeth);
        if (h.height == 1)
            m_filters &= ~(Bit(kUp) | Bit(kAverage) | Bit(kPaeth));
        if (h.width == 1)
            m_filters &= ~(Bit(kSub) | Bit(kAverage) | Bit(kPaeth));
    }
    m_above.resize(m_rowBytes);
    m_row.resize(m_rowBytes);
    m_trial.resize(m_rowBytes);
    m_best.resize(m_rowBytes);
}

bool PngRowFilter::Adaptive() const { return m_filters != Bit(kNone); }

void PngRowFilter::Samples(int y, uint8_t* out) const {
    const ImageHeader& h = *m_image->header;
    const uint8_t* row = image_store::Row(m_image, y);
    if (h.bitsPerPixel == 24) {
        SwapRedBlue(row, h.width, out);
    } else if (h.bitsPerPixel == 8) {
        std::memcpy(out, row, m_rowBytes);
    } else { // PNG's 1-bit gray has 0 for black
        for (size_t i = 0; i < m_rowBytes; ++i)
            out[i] = static_cast<uint8_t>(~row[i]);
    }
}

size_t PngRowFilter::Trial(int type, size_t limit) {
    const uint8_t* row = m_row.data();
    const uint8_t* above = m_above.data();
    uint8_t* out = m_trial.data();
    switch (type) {
    case kSub:
        return FilterRow(row, above, m_rowBytes, m_pixelBytes, out, limit, [](int a, int, int) { return a; });
    case kUp:
        return FilterRow(row, above, m_rowBytes, m_pixelBytes, out, limit, [](int, int b, int) { return b; });
    case kAverage:
        return FilterRow(row, above, m_rowBytes, m_pixelBytes, out, limit,
                         [](int a, int b, int) { return (a + b) >> 1; });
    default:
        return FilterRow(row, above, m_rowBytes, m_pixelBytes, out, limit, PaethPredictor);
    }
}

void PngRowFilter::Filter(int y, uint8_t* out) {
    if (y > 0 && m_current == y - 1)
        m_above.swap(m_row);
    else if (y > 0)
        Samples(y - 1, m_above.data());
    else
        std::fill(m_above.begin(), m_above.end(), 0);
    Samples(y, m_row.data());
    m_current = y;

    int chosen = kNone;
    const uint8_t* best = m_row.data();
    if (m_filters != Bit(kNone)) {
        // libpng's choice: the least magnitude, the earlier type on a tie.
        size_t least = 0;
        for (uint8_t v : m_row)
            least += Magnitude(v);
        for (int type = kSub; type <= kPaeth; ++type) {
            if (!(m_filters & (1u << type)))
                continue;
            const size_t sum = Trial(type, least);
            if (sum < least) {
                least = sum;
                chosen = type;
                m_best.swap(m_trial);
                best = m_best.data();
            }
        }
    }
    out[0] = static_cast<uint8_t>(chosen);
    std::memcpy(out + 1, best, m_rowBytes);
}

} // namespace codecs

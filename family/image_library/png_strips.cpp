#include "family/image_library/png_strips.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <vector>

#include "framework/processors.h"

#include "family/image_library/png_row_filter.h"

namespace codecs {
namespace {

constexpr size_t kWindow = 32768;                // deflate's window: what a strip can refer back to
constexpr size_t kBatchBytes = 64 << 10;         // rows filtered between two deflate calls
constexpr int kLevel = 6;                        // libpng's default
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C}; // deflate, 32 KiB window, level 6

struct Strip {
    int first = 0, end = 0; // rows
    Bytes deflated;
    uLong adler = 1; // Adler-32 of the strip's filtered rows
    uint64_t bytes = 0;
    bool ok = false;
};

class RawDeflate {
public:
    explicit RawDeflate(int strategy) { m_ready = deflateInit2(&m_z, kLevel, Z_DEFLATED, -15, 8, strategy) == Z_OK; }
    ~RawDeflate() {
        if (m_ready)
            deflateEnd(&m_z);
    }
    RawDeflate(const RawDeflate&) = delete;
    RawDeflate& operator=(const RawDeflate&) = delete;

    bool Ready() const { return m_ready; }
    bool Prime(const uint8_t* data, size_t size) {
        return deflateSetDictionary(&m_z, data, static_cast<uInt>(size)) == Z_OK;
    }
    // Deflates data onto the end of out, growing it as needed; out's size is
    // then what has been written.
    bool Add(const uint8_t* data, size_t size, int flush, Bytes& out) {
        m_z.next_in = const_cast<Bytef*>(data);
        m_z.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (m_written == out.size())
                out.resize(out.size() + std::max<size_t>(out.size() / 2, 64 << 10));
            m_z.next_out = out.data() + m_written;
            m_z.avail_out = static_cast<uInt>(out.size() - m_written);
            const int result = deflate(&m_z, flush);
            m_written = out.size() - m_z.avail_out;
            if (result == Z_STREAM_ERROR)
                return false;
            const bool done = flush == Z_FINISH ? result == Z_STREAM_END : m_z.avail_in == 0 && m_z.avail_out != 0;
            if (done) {
                out.resize(m_written);
                return true;
            }
        }
    }

private:
    z_stream m_z{};
    bool m_ready = false;
    size_t m_written = 0;
};

// Filters and deflates one strip. Memory that runs out fails the strip, not
// the process: this runs on threads that must not throw.
bool DeflateStrip(const ImageRecord* image, Strip& strip, bool last) noexcept {
    try {
        PngRowFilter filter(image);
        RawDeflate deflater(filter.Adaptive() ? Z_FILTERED : Z_DEFAULT_STRATEGY);
        if (!deflater.Ready())
            return false;
        const size_t rowBytes = filter.FilteredBytes();
        // The window the strip before would have left: its last rows, filtered
        // here again, since they are the same bytes wherever they are made.
        if (strip.first > 0) {
            const int rows = static_cast<int>(std::min<size_t>(strip.first, (kWindow + rowBytes - 1) / rowBytes));
            Bytes before(rows * rowBytes);
            for (int i = 0; i < rows; ++i)
                filter.Filter(strip.first - rows + i, &before[i * rowBytes]);
            const size_t size = std::min(before.size(), kWindow);
            if (!deflater.Prime(before.data() + before.size() - size, size))
                return false;
        }
        const int batchRows = static_cast<int>(std::max<size_t>(1, kBatchBytes / rowBytes));
        Bytes batch(batchRows * rowBytes);
        strip.deflated.reserve(static_cast<size_t>(strip.end - strip.first) * rowBytes / 8 + 1024);
        for (int y = strip.first; y < strip.end;) {
            const int rows = std::min(batchRows, strip.end - y);
            for (int i = 0; i < rows; ++i)
                filter.Filter(y + i, &batch[i * rowBytes]);
            y += rows;
            const size_t size = rows * rowBytes;
            strip.adler = adler32(strip.adler, batch.data(), static_cast<uInt>(size));
            strip.bytes += size;
            // A strip but the last ends on a byte boundary with no final block,
            // so the next strip's bytes simply follow it.
            const int flush = y < strip.end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            if (!deflater.Add(batch.data(), size, flush, strip.deflated))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Joins every thread it holds when it goes, on every path out.
class StripThreads {
public:
    explicit StripThreads(size_t count) { m_threads.reserve(count); }
    ~StripThreads() {
        for (std::thread& thread : m_threads)
            if (thread.joinable())
                thread.join();
    }
    StripThreads(const StripThreads&) = delete;
    StripThreads& operator=(const StripThreads&) = delete;
    void Add(std::thread thread) { m_threads.push_back(std::move(thread)); } // reserved: no throw

private:
    std::vector<std::thread> m_threads;
};

void PutBigEndian(uint32_t value, Bytes& out) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

} // namespace

StripPlan PlanPngStrips(uint64_t imageBytes, int processors) {
    const uint64_t bySize = std::max<uint64_t>(imageBytes / kMinPngStripBytes, 1);
    StripPlan plan;
    const uint64_t usable = static_cast<uint64_t>(std::max(processors, 1));
    plan.threads = static_cast<int>(std::min<uint64_t>({bySize, usable, kMaxPngThreads}));
    if (plan.threads > 1) // one thread gains nothing from cutting the page
        plan.parts = static_cast<int>(std::min<uint64_t>(bySize, uint64_t{kPngStripsPerThread} * plan.threads));
    return plan;
}

StripPlan PlanPngStrips(const ImageRecord* image) {
    const ImageHeader& h = *image->header;
    const uint64_t rowBytes = (static_cast<uint64_t>(h.width) * h.bitsPerPixel + 7) / 8;
    return PlanPngStrips(rowBytes * h.height, UsableProcessors());
}

bool DeflatePngRows(const ImageRecord* image, const StripPlan& plan, Bytes& out, const ThreadStarter& start) {
    try {
        const int height = image->header->height;
        const int count = std::clamp(plan.parts, 1, std::max(height, 1));
        std::vector<Strip> parts(count);
        for (int k = 0; k < count; ++k) {
            parts[k].first = static_cast<int>(static_cast<int64_t>(height) * k / count);
            parts[k].end = static_cast<int>(static_cast<int64_t>(height) * (k + 1) / count);
        }
        std::atomic<int> next{0};
        auto work = [image, &parts, &next, count] {
            for (int k; (k = next++) < count;)
                if (!(parts[k].ok = DeflateStrip(image, parts[k], k == count - 1)))
                    next = count; // the save fails: no thread starts another strip
        };
        {
            const int threads = std::clamp(plan.threads, 1, count);
            StripThreads helpers(threads - 1);
            for (int i = 1; i < threads; ++i) {
                try {
                    helpers.Add(start(work));
                } catch (const std::system_error&) {
                    break; // the threads there are do every strip
                }
            }
            work();
        }
        size_t size = sizeof kZlibHeader + 4;
        for (const Strip& part : parts) {
            if (!part.ok)
                return false;
            size += part.deflated.size();
        }
        out.clear();
        out.reserve(size);
        out.assign(kZlibHeader, kZlibHeader + sizeof kZlibHeader);
        uLong adler = parts[0].adler;
        for (int k = 0; k < count; ++k) {
            out.insert(out.end(), parts[k].deflated.begin(), parts[k].deflated.end());
            if (k > 0)
                adler = adler32_combine(adler, parts[k].adler, static_cast<z_off_t>(parts[k].bytes));
        }
        PutBigEndian(static_cast<uint32_t>(adler), out);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace codecs

#include "family/image_library/tiff_strips.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "framework/processors.h"

#include "family/image_library/codecs.h"
#include "family/image_library/tiff_page.h"

namespace codecs {
namespace {

// A TIFF file in memory, for libtiff's client procedures.
struct MemoryFile {
    Bytes data;
    uint64_t pos = 0;
};

MemoryFile& FileOf(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile& file = FileOf(handle);
    const uint64_t left = file.pos < file.data.size() ? file.data.size() - file.pos : 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(left, static_cast<uint64_t>(size)));
    if (count)
        std::memcpy(buffer, file.data.data() + file.pos, count);
    file.pos += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteMemory(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile& file = FileOf(handle);
    try {
        const uint64_t end = file.pos + static_cast<uint64_t>(size);
        if (end > file.data.size())
            file.data.resize(static_cast<size_t>(end));
        std::memcpy(file.data.data() + file.pos, buffer, static_cast<size_t>(size));
        file.pos = end;
        return size;
    } catch (const std::exception&) { // memory ran out: libtiff fails the write
        return -1;
    }
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = FileOf(handle);
    const uint64_t base = whence == SEEK_CUR ? file.pos : whence == SEEK_END ? file.data.size() : 0;
    return file.pos = base + offset;
}

int CloseMemory(thandle_t) { return 0; }
toff_t SizeOfMemory(thandle_t handle) { return FileOf(handle).data.size(); }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

// A range of the page's strips and, once written, where each strip lies in
// the range's own file.
struct Range {
    int first = 0, end = 0; // rows of the page
    MemoryFile file;
    std::vector<std::pair<uint64_t, uint64_t>> strips; // offset, bytes
};

// Writes the range's rows as a TIFF of their own and notes its strips. Runs
// on threads that must not throw.
bool CompressRange(const ImageRecord* image, int quality, Range& range) noexcept {
    try {
        range.file.data.reserve(static_cast<size_t>(range.end - range.first) * image->header->stride / 8);
        TiffHandle tif(TIFFClientOpen("strips", "w", &range.file, ReadMemory, WriteMemory, SeekMemory,
                                      CloseMemory, SizeOfMemory, MapNothing, UnmapNothing));
        if (!tif || !SetTiffPageTags(tif.get(), *image->header, quality, range.end - range.first) ||
            !WriteTiffRows(tif.get(), image, range.first, range.end) || !TIFFFlushData(tif.get()))
            return false;
        const uint32_t strips = TIFFNumberOfStrips(tif.get());
        range.strips.reserve(strips);
        for (uint32_t s = 0; s < strips; ++s) {
            const uint64_t offset = TIFFGetStrileOffset(tif.get(), s), bytes = TIFFGetStrileByteCount(tif.get(), s);
            if (bytes == 0 || offset > range.file.data.size() || bytes > range.file.data.size() - offset)
                return false;
            range.strips.emplace_back(offset, bytes);
        }
        return true; // the handle goes, writing its directory after the strips
    } catch (const std::exception&) {
        return false;
    }
}

// The helper threads of a page. Each helper starts the next before it takes
// a range, so that the calling thread is not held up starting them all (a
// thread takes a few tenths of a millisecond to start under Wine), and none
// starts when every range has been taken. When it goes, on every path out, no
// thread starts any more and every one is joined.
class RangeHelpers {
public:
    RangeHelpers(int wanted, const ThreadStarter& start, std::function<void()> work,
                 std::function<bool()> rangesLeft, std::atomic<bool>& failed)
        : m_wanted(wanted), m_start(start), m_work(std::move(work)), m_rangesLeft(std::move(rangesLeft)),
          m_failed(failed) {
        m_threads.reserve(wanted);
    }
    ~RangeHelpers() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        for (std::thread& thread : m_threads)
            thread.join();
    }
    RangeHelpers(const RangeHelpers&) = delete;
    RangeHelpers& operator=(const RangeHelpers&) = delete;

    // One more helper, while fewer are there than wanted. Throws nothing: a
    // thread that cannot start leaves the ranges to the others, memory that
    // runs out fails the page.
    void StartOne() noexcept {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed || static_cast<int>(m_threads.size()) >= m_wanted || !m_rangesLeft())
            return;
        try {
            m_threads.push_back(m_start([this] { // reserved: no throw
                StartOne();
                m_work();
            }));
        } catch (const std::system_error&) {
            m_wanted = static_cast<int>(m_threads.size());
        } catch (const std::exception&) {
            m_wanted = static_cast<int>(m_threads.size());
            m_failed = true;
        }
    }

private:
    std::mutex m_mutex;
    bool m_closed = false;
    int m_wanted;
    std::vector<std::thread> m_threads;
    const ThreadStarter& m_start;
    const std::function<void()> m_work;
    const std::function<bool()> m_rangesLeft;
    std::atomic<bool>& m_failed;
};

} // namespace

StripPlan PlanTiffStrips(uint32_t strips, int processors) {
    StripPlan plan;
    plan.threads = static_cast<int>(std::min<uint32_t>(
        {std::max(strips, 1u), static_cast<uint32_t>(std::max(processors, 1)), static_cast<uint32_t>(kMaxTiffThreads)}));
    plan.parts = plan.threads;
    return plan;
}

StripPlan PlanTiffStrips(const ImageRecord* image, int quality) {
    const ImageHeader& h = *image->header;
    if (h.bitsPerPixel == 1 || TiffCompressionFor(quality) != TiffCompression::kJpeg)
        return StripPlan();
    constexpr uint32_t kRowsPerStrip = 64; // SetTiffPageTags's for JPEG
    return PlanTiffStrips((static_cast<uint32_t>(h.height) + kRowsPerStrip - 1) / kRowsPerStrip, UsableProcessors());
}

bool WriteTiffStrips(TIFF* tif, const ImageRecord* image, int quality, const StripPlan& plan,
                     const ThreadStarter& start) {
    try {
        const int height = image->header->height;
        uint32_t rowsPerStrip = 0;
        const uint32_t strips = TIFFNumberOfStrips(tif);
        if (!TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) || rowsPerStrip == 0 || strips == 0)
            return false;
        const int count = static_cast<int>(std::clamp<int64_t>(plan.parts, 1, strips));
        const int threads = std::clamp(plan.threads, 1, count);
        std::vector<Range> parts(count);
        for (int k = 0; k < count; ++k) {
            const uint64_t first = uint64_t{strips} * k / count, end = uint64_t{strips} * (k + 1) / count;
            parts[k].first = static_cast<int>(first * rowsPerStrip);
            parts[k].end = static_cast<int>(std::min<uint64_t>(end * rowsPerStrip, height));
        }
        // The first range goes straight into the file through its codec, which
        // also sets what its set-up puts into the directory (the tables, the
        // reference black and white); whichever thread is free takes the next.
        std::atomic<int> next{1};
        std::atomic<bool> failed{false};
        auto work = [image, quality, &parts, &next, &failed, count] {
            for (int k; (k = next++) < count;)
                if (!CompressRange(image, quality, parts[k])) {
                    failed = true;
                    next = count; // the page fails: no thread starts another range
                }
        };
        {
            RangeHelpers helpers(threads - 1, start, work, [&next, count] { return next < count; }, failed);
            helpers.StartOne();
            if (WriteTiffRows(tif, image, parts[0].first, parts[0].end) && TIFFFlushData(tif)) {
                work();
            } else {
                failed = true;
                next = count;
            }
        }
        if (failed)
            return false;
        uint32_t strip = TIFFComputeStrip(tif, static_cast<uint32_t>(parts[0].end - 1), 0) + 1;
        for (int k = 1; k < count; ++k) {
            for (const auto& [offset, bytes] : parts[k].strips)
                if (TIFFWriteRawStrip(tif, strip++, parts[k].file.data.data() + offset, static_cast<tmsize_t>(bytes)) < 0)
                    return false;
            parts[k].file = MemoryFile();
        }
        return strip == strips;
    } catch (const std::exception&) { // memory, or a thread that failed otherwise
        return false;
    }
}

} // namespace codecs

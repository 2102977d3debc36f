// The scan and end-of-scan operations: pages from the device to the job's
// page callback, one Image Library image each.
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "family/scanner/device/device_counters.h"
#include "family/scanner/device/device_key.h"
#include "family/scanner/device/device_settings.h"
#include "family/scanner/device/event_windows.h"
#include "family/scanner/device/generated_page.h"
#include "family/scanner/device/page_folder.h"
#include "family/scanner/device/page_plan.h"
#include "family/scan_advanced.h"
#include "framework/handles.h"
#include "framework/reg_ext.h"
#include "family/scanner/scan/scan_library_state.h"

namespace {

struct ImageLibrary {
    ImageCreateFn create = nullptr;
    ImageLoadFn load = nullptr;
    ImageReleaseFn release = nullptr;

    explicit ImageLibrary(void** table) {
        if (!table)
            return;
        create = reinterpret_cast<ImageCreateFn>(table[image_slot::kCreate]);
        load = reinterpret_cast<ImageLoadFn>(table[image_slot::kLoad]);
        release = reinterpret_cast<ImageReleaseFn>(table[image_slot::kRelease]);
    }
    bool IsComplete() const { return create && load && release; }
};

// The device's "Page Log": one line per page, "page N callback T returned T",
// the system time (100 ns units since 1601, as in a FILETIME) when the page
// was handed to the job and when the job gave the callback back. Benchmarks
// measure from it how long a page waits for its file.
class PageLog {
public:
    explicit PageLog(const char* path)
        : m_file(*path ? CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)
                       : INVALID_HANDLE_VALUE) {}

    static unsigned long long Now() {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        return static_cast<unsigned long long>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    }

    void Note(int page, unsigned long long handed, unsigned long long returned) {
        if (!m_file)
            return;
        char line[80];
        const int length = wsprintfA(line, "page %d callback %I64u returned %I64u\r\n", page, handed, returned);
        DWORD written = 0;
        WriteFile(m_file.get(), line, static_cast<DWORD>(length), &written, nullptr);
    }

    bool IsOpen() const { return static_cast<bool>(m_file); }

private:
    UniqueFile m_file;
};

// Hands pages to the job, counting each on the device as it goes through.
class PageDelivery {
public:
    PageDelivery(const DeviceSettings& device, int source, ScanPageCallback onPage, void* context)
        : m_device(device), m_source(source), m_onPage(onPage), m_context(context), m_log(device.pageLog) {}

    int Delivered() const { return m_delivered; }

    // False when the job wants no more pages.
    bool Deliver(ImageRecord* image) {
        if (m_device.pageInterval)
            Sleep(m_device.pageInterval);
        image->flags |= kImageFlagTransient;
        if (m_device.IsUnsaveablePage(m_delivered + 1))
            image->flags |= kImageFlagUnsaveable;
        uint32_t reached = CountDeliveredPage(m_source);
        if (reached)
            PostToEventWindows(device_events::kCounterWindowClass, device_events::kCounterPropose,
                               MakeProposeValue(m_source, reached), 0);
        ++m_delivered;
        if (!m_log.IsOpen())
            return m_onPage(image, m_context) == 1;
        const unsigned long long handed = PageLog::Now();
        const bool more = m_onPage(image, m_context) == 1;
        m_log.Note(m_delivered, handed, PageLog::Now());
        return more;
    }

private:
    const DeviceSettings& m_device;
    int m_source;
    ScanPageCallback m_onPage;
    void* m_context;
    PageLog m_log;
    int m_delivered = 0;
};

// A page the device read: an image, none (the sheet is skipped), or the end.
struct SheetRead {
    ImageRecord* image = nullptr;
    bool end = false;
};

template <typename ReadSheet>
std::future<SheetRead> StartReading(const ReadSheet& read, size_t sheet) {
    try {
        return std::async(std::launch::async, read, sheet);
    } catch (const std::system_error&) {
        // No thread to be had: the sheet is read when it is wanted.
        return std::async(std::launch::deferred, read, sheet);
    }
}

// The device reads the next sheet while the job handles the one before, as a
// feeder with a page buffer does: one sheet ahead, on a thread of the
// library's own (the family's Image Library bears calls from both). The job
// sees its pages one at a time, on its own thread.
template <typename ReadSheet>
void DeliverReadingAhead(size_t sheets, ReadSheet read, const ImageLibrary& images, PageDelivery& delivery) {
    if (sheets == 0)
        return;
    std::future<SheetRead> next = StartReading(read, 0);
    for (size_t sheet = 0; sheet < sheets; ++sheet) {
        const SheetRead page = next.get();
        if (page.end)
            return;
        if (sheet + 1 < sheets)
            next = StartReading(read, sheet + 1);
        if (!page.image)
            continue;
        // A scanner unplugged in the middle of a scan delivers no more sheets.
        const bool unplugged = !ReadConnected();
        if (unplugged)
            images.release(page.image);
        if (unplugged || !delivery.Deliver(page.image)) {
            // The job wants no more (or gets no more): the sheet read ahead goes back.
            if (next.valid()) {
                const SheetRead unused = next.get();
                if (unused.image)
                    images.release(unused.image);
            }
            return;
        }
    }
}

void ScanFolder(const DeviceSettings& device, const ImageLibrary& images, PageDelivery& delivery) {
    const std::vector<std::string> files = ListPageFiles(device.pageFolder);
    // A file that is no image after all is skipped: the other pages still go.
    auto read = [&files, &images](size_t sheet) { return SheetRead{images.load(files[sheet].c_str()), false}; };
    DeliverReadingAhead(files.size(), read, images, delivery);
}

bool FitsHeader(const ImageRecord* image, const PagePlan& plan) {
    const ImageHeader* header = image->header;
    return header && image->pixels && header->width == plan.width && header->height == plan.height &&
           header->bitsPerPixel == plan.bits && header->stride >= (plan.width * plan.bits + 7) / 8;
}

void ScanGenerated(const DeviceSettings& device, const PagePlan& plan, const ImageLibrary& images,
                   PageDelivery& delivery) {
    // A page that cannot be made ends the scan.
    auto read = [&plan, &images](size_t sheet) {
        ImageRecord* image = images.create(plan.width, plan.height, plan.bits, plan.resolution);
        if (!image)
            return SheetRead{nullptr, true};
        PageDrawing drawing = {static_cast<int>(sheet + 1), plan.source, plan.width, plan.height, plan.bits,
                               plan.resolution};
        if (!FitsHeader(image, plan) || !DrawGeneratedPage(drawing, image->pixels, image->header->stride)) {
            images.release(image);
            return SheetRead{nullptr, true};
        }
        return SheetRead{image, false};
    };
    DeliverReadingAhead(device.pages, read, images, delivery);
}

int ScanPages(const ScanSettingsRecord& record, ScanPageCallback onPage, void* context) {
    const ScanLibraryState& library = Library();
    if (!library.initialised || !onPage)
        return 0;
    ImageLibrary images(library.settings->imageTable);
    DeviceSettings device = ReadDeviceSettings();
    if (!images.IsComplete() || !device.connected || !device.scanResult)
        return 0;
    PagePlan plan;
    if (!device.pageFolder.IsEmpty()) {
        if (!ChoosePageSource(device, record.paperSource, plan.source))
            return 0;
        PageDelivery delivery(device, plan.source, onPage, context);
        ScanFolder(device, images, delivery);
        return delivery.Delivered();
    }
    const char* reason = nullptr;
    if (!PlanScan(device, record, plan, &reason)) {
        OutputDebugStringA(reason);
        return 0;
    }
    PageDelivery delivery(device, plan.source, onPage, context);
    ScanGenerated(device, plan, images, delivery);
    return delivery.Delivered();
}

void RecordOnDevice(const char* name, const void* data, DWORD size) {
    CRegExt key;
    if (key.Create(HKEY_LOCAL_MACHINE, device_key::kPath))
        key.SetArray(name, data, size);
}

} // namespace

int Scan(ScanSettingsRecord* settings, ScanPageCallback onPage, void* context) {
    if (!settings)
        return 0;
    const ScanSettingsRecord received = *settings;
    int delivered = ScanPages(received, onPage, context);
    RecordOnDevice(device_key::kLastScanSettings, &received, sizeof(received));
    return delivered > 0 ? 1 : 0;
}

void EndOfScan(EndOfScanRecord* record) {
    if (record)
        RecordOnDevice(device_key::kLastEndOfScan, record, sizeof(*record));
}

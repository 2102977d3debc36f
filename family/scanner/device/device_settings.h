// The simulated scanner's settings, read fresh at every call so that a change
// made by vscan.exe or a test is seen without restarting anything.
#pragma once
#include <cstdint>

#include "framework/string.h"

// Bounds that keep a mistyped value from asking for an enormous page.
namespace device_limits {
constexpr uint32_t kMaxPages = 1000;         // pages of one scan call
constexpr uint32_t kMaxPageInterval = 10000; // ms per page: a mistyped pace never stalls a scan for long
constexpr int kMinSide = 16;                 // pixels
constexpr int kMaxSide = 10200;              // pixels: 34 inches at 300 dpi
constexpr int kMinResolution = 50;
constexpr int kMaxResolution = 1200;
constexpr uint64_t kMaxPageBytes = 256u << 20; // the page as 24-bit pixels
} // namespace device_limits

struct DeviceSettings {
    bool connected = true;
    uint32_t pages = 3;
    CString pageFolder;         // empty: generated pages
    // Generated page size and depth; 0 when not set, and the page then follows
    // the scan settings (paper, resolution, colour mode).
    int width = 0;
    int height = 0;
    int bits = 0;
    bool scanResult = true;
    CString unsaveablePages;    // "2,5": 1-based pages of a scan the Image Library refuses to save
    uint32_t sources = 0x19;    // bit n: source number n is present
    CString pageLog;            // when set: a file that gets one line per delivered page (times of the callback)
    uint32_t pageInterval = 0;  // ms the device takes over each page before it is delivered (a feeder's pace)

    bool HasSource(int source) const { return source >= 0 && source < 32 && (sources >> source & 1) != 0; }
    bool IsUnsaveablePage(int page) const;
};

// Pages and sides are clamped into the bounds above; depth is kept as read
// so that the scan can refuse a depth it cannot make.
DeviceSettings ReadDeviceSettings();

bool ReadConnected();
// How many connection queries after each initialisation answer "not connected"
// whatever "Connected" says: lets a test make the device appear between two
// queries of one process.
uint32_t ReadUnconnectedQueries();
bool WriteConnected(bool connected);

#include "family/vscan/counters_report.h"

#include <cstdio>

#include "family/scanner/device/device_counters.h"
#include "family/scanner/device/device_settings.h"
#include "family/scanner/device/source_names.h"
#include "family/scan_advanced.h"

namespace {

std::string Format(const char* format, unsigned long a, unsigned long b = 0) {
    char text[96];
    snprintf(text, sizeof(text), format, a, b);
    return text;
}

std::string SourceLine(int source) {
    std::string line = std::string(SourceName(source)) + " (source " + std::to_string(source) + "): ";
    SourceCounters c = ReadSourceCounters(source);
    if (c.flags == 0)
        return line + "no counters";
    line += Format("total %lu", c.total);
    if (source == kSourceAdf) {
        if (c.flags & kCounterPad)
            line += Format(", pad %lu of %lu", c.pad, c.padProposal);
        if (c.flags & kCounterRoller)
            line += Format(", roller %lu of %lu", c.roller, c.rollerProposal);
    } else {
        line += Format(", scan %lu of %lu", c.scan, c.scanProposal);
    }
    return line;
}

} // namespace

std::string CountersReport() {
    DeviceSettings device = ReadDeviceSettings();
    std::string report = device.connected ? "Virtual scanner: connected\n" : "Virtual scanner: not connected\n";
    for (int source = 0; source < kSourceCount; ++source) {
        if (device.HasSource(source))
            report += SourceLine(source) + "\n";
    }
    return report;
}

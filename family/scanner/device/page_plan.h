// What one scan call will produce, decided from the device's settings and the
// scan settings record the job sent.
#pragma once
#include "family/scanner/device/device_settings.h"
#include "family/scan_records.h"

struct PagePlan {
    int source = kSourceAdf;  // the source the pages go through
    int width = 0;            // generated pages, pixels
    int height = 0;
    int bits = 0;             // 1, 8 or 24
    int resolution = 0;       // dots per inch
};

// The source the pages go through: the record's, which must be present;
// "Auto Source" takes the document feeder when there is one, else the first
// present source.
bool ChoosePageSource(const DeviceSettings& device, int requested, int& source);

// Source as above. Resolution: the record's, 200 when unset, kept within the device's range.
// Depth: "Bits" when set, else the record's colour mode. Size: "Width" and
// "Height" when set, else the record's paper rectangle at the resolution, else
// A4. False, with the reason, when the device cannot make such pages.
bool PlanScan(const DeviceSettings& device, const ScanSettingsRecord& record, PagePlan& plan, const char** reason);

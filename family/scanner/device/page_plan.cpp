#include "family/scanner/device/page_plan.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kDefaultResolution = 200;
constexpr int kA4Width = 8268;   // thousandths of an inch
constexpr int kA4Height = 11693;

int BitsOfColorMode(int mode) {
    switch (mode) {
    case kColorModeBw: return 1;
    case kColorModeGray: return 8;
    default: return 24;
    }
}

// Thousandths of an inch to pixels, rounded, within the device's bounds.
int ToPixels(int64_t thousandths, int resolution) {
    int64_t pixels = (thousandths * resolution + 500) / 1000;
    return static_cast<int>(std::clamp<int64_t>(pixels, device_limits::kMinSide, device_limits::kMaxSide));
}

} // namespace

bool ChoosePageSource(const DeviceSettings& device, int requested, int& source) {
    if (requested == kSourceAuto) {
        if (device.HasSource(kSourceAdf)) {
            source = kSourceAdf;
            return true;
        }
        for (int s = 0; s < kSourceCount; ++s) {
            if (device.HasSource(s)) {
                source = s;
                return true;
            }
        }
        return false;
    }
    if (requested < 0 || requested >= kSourceCount || !device.HasSource(requested))
        return false;
    source = requested;
    return true;
}

bool PlanScan(const DeviceSettings& device, const ScanSettingsRecord& record, PagePlan& plan, const char** reason) {
    const char* ignored = nullptr;
    const char*& why = reason ? *reason : ignored;
    if (!ChoosePageSource(device, record.paperSource, plan.source)) {
        why = "the paper source of the scan settings is not present";
        return false;
    }
    plan.resolution = record.resolution > 0
                          ? std::clamp(record.resolution, device_limits::kMinResolution, device_limits::kMaxResolution)
                          : kDefaultResolution;
    plan.bits = device.bits != 0 ? device.bits : BitsOfColorMode(record.colorMode);
    if (plan.bits != 1 && plan.bits != 8 && plan.bits != 24) {
        why = "\"Bits\" must be 1, 8 or 24";
        return false;
    }
    const int32_t* rect = record.paperRect;
    bool hasPaper = rect[2] > rect[0] && rect[3] > rect[1];
    int64_t paperWidth = hasPaper ? int64_t(rect[2]) - rect[0] : kA4Width;
    int64_t paperHeight = hasPaper ? int64_t(rect[3]) - rect[1] : kA4Height;
    plan.width = device.width != 0 ? device.width : ToPixels(paperWidth, plan.resolution);
    plan.height = device.height != 0 ? device.height : ToPixels(paperHeight, plan.resolution);
    if (uint64_t(plan.width) * uint64_t(plan.height) * 3 > device_limits::kMaxPageBytes) {
        why = "the page is too large for the device";
        return false;
    }
    return true;
}

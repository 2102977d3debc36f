// ScanAdvanced.dll: device information and counters of the virtual scanner.
#include <windows.h>

#include "family/scanner/device/device_counters.h"
#include "family/scanner/device/device_settings.h"
#include "family/scanner/scan_advanced/counter_listener.h"

namespace {

struct AdvancedState {
    HINSTANCE module = nullptr;
    bool open = false;
    SourceDescriptor descriptors[kSourceCount] = {};
    SourceDescriptor* sources[kSourceCount] = {};
    DeviceInfo info = {sources, {}};
    CounterListener listener;
};

AdvancedState& State() {
    static AdvancedState state;
    return state;
}

bool ValidSource(uint32_t source) { return source < static_cast<uint32_t>(kSourceCount); }

// A source keeps counters when it is present and its counter flags are set.
bool KeepsCounters(const DeviceSettings& device, int source) {
    return device.HasSource(source) && ReadSourceCounters(source).flags != 0;
}

void DescribeDevice(AdvancedState& state, const DeviceSettings& device) {
    for (int s = 0; s < kSourceCount; ++s) {
        bool present = device.HasSource(s);
        state.descriptors[s] = {static_cast<uint32_t>(s), KeepsCounters(device, s) ? kCapabilityCounters : 0};
        state.sources[s] = present ? &state.descriptors[s] : nullptr;
        state.info.present[s] = present ? 1 : 0;
    }
}

// Results of open: 0 ready; otherwise why not.
enum OpenResult { kOpenReady = 0, kOpenNoVersion = 1, kOpenUnsupportedVersion = 2, kOpenNoScanner = 3 };

int Open(const uint16_t* version) {
    if (!version)
        return kOpenNoVersion;
    if (version[0] != kScanAdvancedVersion[0])
        return kOpenUnsupportedVersion;
    DeviceSettings device = ReadDeviceSettings();
    if (!device.connected)
        return kOpenNoScanner;
    AdvancedState& state = State();
    DescribeDevice(state, device);
    state.open = true;
    return kOpenReady;
}

int Close() {
    AdvancedState& state = State();
    state.listener.Stop();
    state.open = false;
    return 1;
}

int GetDeviceInfo(DeviceInfo** info) {
    if (!info)
        return 0;
    *info = &State().info;
    return 1;
}

int RegisterEvents(SaaEventCallback callback, uint32_t, uint32_t enable) {
    AdvancedState& state = State();
    if (!enable) {
        state.listener.Stop();
        return 1;
    }
    return callback && state.listener.Start(state.module, callback) ? 1 : 0;
}

int GetCounterRecord(uint32_t source, CounterRecord* record) {
    if (!record || !ValidSource(source))
        return 0;
    *record = {};
    if (!KeepsCounters(ReadDeviceSettings(), static_cast<int>(source)))
        return 1;
    SourceCounters counters = ReadSourceCounters(static_cast<int>(source));
    *record = {counters.flags, counters.scanProposal, counters.padProposal, counters.rollerProposal};
    return 1;
}

int OperateCounter(uint32_t source, CounterRequest* request) {
    if (!request || !ValidSource(source))
        return 0;
    const int s = static_cast<int>(source);
    switch (request->operation) {
    case kCounterReadMaintenance:
        request->value = 0;
        return ReadMaintenanceCounter(s, request->index, request->value) ? 1 : 0;
    case kCounterReadTotal:
        request->value = ReadSourceCounters(s).total;
        return 1;
    case kCounterReset:
        return ResetMaintenanceCounter(s, request->index) ? 1 : 0;
    default:
        return 0;
    }
}

void* g_table[scan_advanced_slot::kTableSize] = {};

} // namespace

extern "C" __declspec(dllexport) void** SAA_GetFunctionTable() {
    if (!g_table[scan_advanced_slot::kOpen]) {
        g_table[scan_advanced_slot::kOpen] = reinterpret_cast<void*>(&Open);
        g_table[scan_advanced_slot::kClose] = reinterpret_cast<void*>(&Close);
        g_table[scan_advanced_slot::kDeviceInfo] = reinterpret_cast<void*>(&GetDeviceInfo);
        g_table[scan_advanced_slot::kRegisterEvents] = reinterpret_cast<void*>(&RegisterEvents);
        g_table[scan_advanced_slot::kCounterRecord] = reinterpret_cast<void*>(&GetCounterRecord);
        g_table[scan_advanced_slot::kCounterOperation] = reinterpret_cast<void*>(&OperateCounter);
    }
    return g_table;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        State().module = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

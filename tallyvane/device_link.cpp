#include "tallyvane/device_link.h"

#include "framework/family_library.h"
#include "tallyvane/resource.h"

uint32_t OnDeviceEvent(uint32_t eventId, uint32_t, uint32_t) { return eventId == EVENTID_CounterPropose ? 1 : 2; }

int DeviceLink::Open(const CString& programFolder) {
    Close();
    m_library = LoadLibraryFrom(programFolder + "ScanAdvanced.dll");
    if (!m_library)
        return IDS_REINSTALL;
    m_table = LibraryTable(m_library.get(), "SAA_GetFunctionTable");
    if (!m_table) {
        Unload();
        return IDS_REINSTALL;
    }
    if (Slot<SaaOpenFn>(m_table, scan_advanced_slot::kOpen)(kScanAdvancedVersion) != 0) {
        Unload();
        return IDS_SCANNER_NOT_FOUND;
    }
    m_device = nullptr;
    Slot<SaaDeviceInfoFn>(m_table, scan_advanced_slot::kDeviceInfo)(&m_device);
    bool anyCounters = false;
    for (int source = 0; source < kSourceCount; ++source) {
        m_records[source] = CounterRecord{};
        const SourceDescriptor* descriptor = m_device && m_device->sources ? m_device->sources[source] : nullptr;
        if (descriptor && (descriptor->capabilities & kCapabilityCounters)) {
            Slot<SaaCounterRecordFn>(m_table, scan_advanced_slot::kCounterRecord)(source, &m_records[source]);
            anyCounters = anyCounters || m_records[source].flags != 0;
        }
    }
    if (!anyCounters) {
        // The library goes before the message is shown.
        Unload();
        return IDS_NOT_SUPPORTED;
    }
    Slot<SaaRegisterEventsFn>(m_table, scan_advanced_slot::kRegisterEvents)(&OnDeviceEvent, 0, 1);
    return 0;
}

void DeviceLink::Close() {
    if (!m_library)
        return;
    Slot<SaaRegisterEventsFn>(m_table, scan_advanced_slot::kRegisterEvents)(&OnDeviceEvent, 0, 0);
    Slot<SaaCloseFn>(m_table, scan_advanced_slot::kClose)();
    Unload();
}

void DeviceLink::Unload() {
    m_library.reset();
    m_table = nullptr;
    m_device = nullptr;
}

void DeviceLink::Counter(int source, CounterRequest& request) const {
    if (m_table)
        Slot<SaaCounterOperationFn>(m_table, scan_advanced_slot::kCounterOperation)(source, &request);
}

uint32_t DeviceLink::Read(int source, CounterOperation operation, uint32_t index) const {
    CounterRequest request{operation, index, 0};
    Counter(source, request);
    return request.value;
}

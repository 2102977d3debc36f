// The monitor's link to the advanced scan library: loaded from the program
// folder, checked for a scanner, and the sources that keep counters learnt.
#pragma once
#include <windows.h>

#include "family/scan_advanced.h"
#include "framework/handles.h"
#include "framework/string.h"

class DeviceLink {
public:
    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    ~DeviceLink() { Close(); }

    // 0, or the string id of the failure: IDS_REINSTALL (no usable library),
    // IDS_SCANNER_NOT_FOUND or IDS_NOT_SUPPORTED (no source keeps counters).
    // On failure the library is unloaded.
    int Open(const CString& programFolder);
    void Close();

    const DeviceInfo& Device() const { return *m_device; }
    const CounterRecord& Record(int source) const { return m_records[source]; }
    // Runs one counter request; the library's own result is not used.
    void Counter(int source, CounterRequest& request) const;
    uint32_t Read(int source, CounterOperation operation, uint32_t index) const;

private:
    void Unload();

    DeviceInfo* m_device = nullptr;
    UniqueModule m_library;
    void** m_table = nullptr;
    CounterRecord m_records[kSourceCount] = {};
};

// Answers the library's events: 1 to EVENTID_CounterPropose, 2 to the rest.
// It may run on a thread of the library, so it touches nothing else.
uint32_t OnDeviceEvent(uint32_t eventId, uint32_t value, uint32_t unused);

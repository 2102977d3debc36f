#include "family/scanner/device/device_counters.h"

#include <windows.h>

#include "family/scanner/device/device_key.h"
#include "family/scan_advanced.h"
#include "framework/handles.h"
#include "framework/reg_ext.h"

namespace {

// The button manager counts pages while the monitor may reset a counter:
// one named mutex keeps each read-modify-write whole across processes.
class CounterLock {
public:
    CounterLock() : m_mutex(CreateMutexA(nullptr, FALSE, "Oskarin Virtual Scanner Counters")) {
        if (m_mutex)
            WaitForSingleObject(m_mutex.get(), 5000);
    }
    ~CounterLock() {
        if (m_mutex)
            ReleaseMutex(m_mutex.get());
    }

private:
    UniqueHandle m_mutex;
};

CString CounterKeyPath(int source) {
    CString path;
    path.Format("%s\\%s\\%d", device_key::kPath, device_key::kCounters, source);
    return path;
}

SourceCounters DefaultCounters(int source) {
    SourceCounters counters = {};
    if (source == kSourceAdf) {
        counters.flags = kCounterTotal | kCounterPad | kCounterRoller;
        counters.padProposal = 50000;
        counters.rollerProposal = 200000;
    } else if (source == kSourceSheetfed) {
        counters.flags = kCounterTotal;
        counters.scanProposal = 100000;
    }
    return counters;
}

SourceCounters ReadCounters(CRegExt& key, int source) {
    SourceCounters c = DefaultCounters(source);
    if (!key.IsOpen())
        return c;
    c.flags = key.GetDWORD(device_key::kFlags, c.flags);
    c.total = key.GetDWORD(device_key::kTotal, c.total);
    c.scan = key.GetDWORD(device_key::kScan, c.scan);
    c.pad = key.GetDWORD(device_key::kPad, c.pad);
    c.roller = key.GetDWORD(device_key::kRoller, c.roller);
    c.scanProposal = key.GetDWORD(device_key::kScanProposal, c.scanProposal);
    c.padProposal = key.GetDWORD(device_key::kPadProposal, c.padProposal);
    c.rollerProposal = key.GetDWORD(device_key::kRollerProposal, c.rollerProposal);
    return c;
}

const char* MaintenanceValueName(int source, uint32_t index) {
    if (source < 0 || source >= kSourceCount)
        return nullptr;
    if (source == kSourceAdf)
        return index == 0 ? device_key::kPad : index == 1 ? device_key::kRoller : nullptr;
    return index == 0 ? device_key::kScan : nullptr;
}

bool Reached(uint32_t count, uint32_t proposal) { return proposal != 0 && count == proposal; }

} // namespace

SourceCounters ReadSourceCounters(int source) {
    CRegExt key;
    key.OpenReadOnly(HKEY_LOCAL_MACHINE, CounterKeyPath(source));
    return ReadCounters(key, source);
}

uint32_t CountDeliveredPage(int source) {
    if (source < 0 || source >= kSourceCount)
        return 0;
    CounterLock lock;
    CRegExt key;
    if (!key.Create(HKEY_LOCAL_MACHINE, CounterKeyPath(source)))
        return 0;
    SourceCounters c = ReadCounters(key, source);
    uint32_t reached = 0;
    key.SetDWORD(device_key::kTotal, c.total + 1);
    if (source == kSourceAdf) {
        key.SetDWORD(device_key::kPad, c.pad + 1);
        key.SetDWORD(device_key::kRoller, c.roller + 1);
        if ((c.flags & kCounterPad) && Reached(c.pad + 1, c.padProposal))
            reached |= kProposePad;
        if ((c.flags & kCounterRoller) && Reached(c.roller + 1, c.rollerProposal))
            reached |= kProposeRoller;
    } else {
        key.SetDWORD(device_key::kScan, c.scan + 1);
        if (c.flags != 0 && Reached(c.scan + 1, c.scanProposal))
            reached |= kProposeScan;
    }
    return reached;
}

bool ReadMaintenanceCounter(int source, uint32_t index, uint32_t& value) {
    const char* name = MaintenanceValueName(source, index);
    if (!name)
        return false;
    SourceCounters c = ReadSourceCounters(source);
    value = name == device_key::kPad ? c.pad : name == device_key::kRoller ? c.roller : c.scan;
    return true;
}

bool ResetMaintenanceCounter(int source, uint32_t index) {
    const char* name = MaintenanceValueName(source, index);
    if (!name)
        return false;
    CounterLock lock;
    CRegExt key;
    return key.Create(HKEY_LOCAL_MACHINE, CounterKeyPath(source)) && key.SetDWORD(name, 0);
}

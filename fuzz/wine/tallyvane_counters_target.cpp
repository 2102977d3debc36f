// The monitor's reading of what the advanced scan library reports: the device
// record (sources present, their capabilities), each source's counter record
// and the counts, as the tabs and the counter pages read them. The input's
// bytes fill the records in order; missing bytes read as zero.
#include <cstring>

#include "family/scan_advanced.h"
#include "fuzz_targets.h"
#include "tallyvane/device_link.h"
#include "tallyvane/page_kinds.h"
#include "tallyvane/resource.h"

namespace {
struct Reader {
    const FuzzInput& input;
    size_t at = 0;
    uint32_t Next() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i, ++at)
            value |= static_cast<uint32_t>(at < input.bytes.size() ? input.bytes[at] : 0) << (8 * i);
        return value;
    }
};
} // namespace

void FuzzTallyvaneCounters(const FuzzInput& input) {
    Reader read{input};
    SourceDescriptor descriptors[kSourceCount] = {};
    SourceDescriptor* pointers[kSourceCount] = {};
    DeviceInfo device = {};
    const uint32_t mask = read.Next(); // bit n: source n has a descriptor; bit 8: the list exists
    for (int s = 0; s < kSourceCount; ++s) {
        descriptors[s].source = static_cast<uint32_t>(s);
        descriptors[s].capabilities = read.Next();
        device.present[s] = read.Next();
        pointers[s] = mask & (1u << s) ? &descriptors[s] : nullptr;
    }
    device.sources = mask & 0x100 ? pointers : nullptr;
    const std::vector<PageKind> tabs = BuildTabList(device);
    FuzzRequire(tabs.size() <= kPageKindCount, input, "more tabs than page kinds");
    for (PageKind kind : tabs) {
        const PageKindInfo& info = PageInfo(kind);
        FuzzRequire(info.source >= 0 && info.source < kSourceCount, input, "a page for no source");
        CounterRecord record = {};
        record.flags = read.Next();
        record.scanProposal = read.Next();
        record.padProposal = read.Next();
        record.rollerProposal = read.Next();
        // What a page shows: each offered counter against its proposal.
        const uint32_t counts[3] = {read.Next(), read.Next(), read.Next()};
        const uint32_t proposals[3] = {record.scanProposal, record.padProposal, record.rollerProposal};
        const uint32_t flags[3] = {kCounterTotal, kCounterPad, kCounterRoller};
        for (int c = 0; c < 3; ++c) {
            const bool offered = record.flags & flags[c];
            const CounterStatus status = ChooseStatus(offered ? counts[c] : 0, offered ? proposals[c] : 0, IDS_PAD_ALARM);
            FuzzRequire(status.text == IDS_NORMAL || status.text == IDS_PAD_ALARM, input, "an unknown status text");
        }
    }
    const uint32_t event = read.Next();
    FuzzRequire(OnDeviceEvent(EVENTID_CounterPropose, event, 0) == 1, input, "a proposal event not answered 1");
    const uint32_t other = read.Next();
    FuzzRequire(OnDeviceEvent(other, event, 0) == (other == EVENTID_CounterPropose ? 1u : 2u), input,
                "an event answered wrongly");
}

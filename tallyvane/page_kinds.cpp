#include "tallyvane/page_kinds.h"

#include "tallyvane/resource.h"

namespace {
const PageKindInfo kPages[kPageKindCount] = {
    {kPageReflection, kSourceReflection, IDS_REFLECTION, IDD_PAGE_REFLECTION},
    {kPageNegative, kSourceNegative, IDS_NEGATIVE, IDD_PAGE_NEGATIVE},
    {kPagePositive, kSourcePositive, IDS_POSITIVE, IDD_PAGE_POSITIVE},
    {kPageSheetfed, kSourceSheetfed, IDS_SHEETFED, IDD_PAGE_SHEETFED},
    {kPageAdf, kSourceAdf, IDS_ADF, IDD_PAGE_ADF},
};

const PageKind kTabOrder[] = {kPageReflection, kPagePositive, kPageNegative, kPageSheetfed, kPageAdf};

bool KeepsCounters(const DeviceInfo& device, ScanSource source) {
    const SourceDescriptor* descriptor = device.sources ? device.sources[source] : nullptr;
    return device.present[source] != 0 && descriptor && (descriptor->capabilities & kCapabilityCounters);
}
} // namespace

const PageKindInfo& PageInfo(PageKind kind) { return kPages[kind]; }

std::vector<PageKind> BuildTabList(const DeviceInfo& device) {
    std::vector<PageKind> tabs;
    for (PageKind kind : kTabOrder)
        if (KeepsCounters(device, kPages[kind].source))
            tabs.push_back(kind);
    return tabs;
}

POINT PlacePage(const RECT& client, int headerBottom, SIZE page) {
    int clientWidth = client.right - client.left;
    int areaHeight = client.bottom - headerBottom;
    return POINT{(clientWidth - page.cx) / 2, headerBottom + (areaHeight - page.cy) / 2};
}

CounterStatus ChooseStatus(uint32_t count, uint32_t proposal, UINT alarmText) {
    if (count < proposal)
        return {IDS_NORMAL, RGB(0, 0, 0)};
    return {alarmText, RGB(255, 0, 0)};
}

// The monitor's tabs: which pages a device gets, in which order, where a
// page sits in the tab control, and which status text a counter shows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "family/scan_advanced.h"

enum PageKind { kPageReflection, kPageNegative, kPagePositive, kPageSheetfed, kPageAdf, kPageKindCount };

struct PageKindInfo {
    PageKind kind;
    ScanSource source;
    UINT tabText;   // string id
    UINT templateId;
};

const PageKindInfo& PageInfo(PageKind kind);

// The tabs for the present sources that keep counters, in tab order:
// Reflection, Positive, Negative, Sheetfed, ADF.
std::vector<PageKind> BuildTabList(const DeviceInfo& device);

// Where a page goes: centred in the tab control's client width, and in the
// area between the tab headers' bottom and the client bottom; halves round
// toward zero and the page keeps its size.
POINT PlacePage(const RECT& client, int headerBottom, SIZE page);

// The status text of a counter: IDS_NORMAL ("Normal", black) below its
// proposal, the alarm string (red) from the proposal on; unsigned numbers.
struct CounterStatus {
    UINT text;
    COLORREF color;
};
CounterStatus ChooseStatus(uint32_t count, uint32_t proposal, UINT alarmText);

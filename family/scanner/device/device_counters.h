// The page and maintenance counters of each paper source, kept below
// "Counters\<source number>" of the device key. Counts are unsigned 32-bit
// and wrap past 2^32 - 1.
#pragma once
#include <cstdint>

struct SourceCounters {
    uint32_t flags;          // kCounter... bits; 0: the source keeps no counters
    uint32_t total;
    uint32_t scan;           // maintenance counter of a single-counter source
    uint32_t pad;            // document feeder only
    uint32_t roller;         // document feeder only
    uint32_t scanProposal;
    uint32_t padProposal;
    uint32_t rollerProposal;
};

// Missing values take the source's defaults: the document feeder offers total,
// pad and roller counters, the sheet feeder a total and a scan counter, the
// other sources none.
SourceCounters ReadSourceCounters(int source);

// One page went through the source: adds 1 to its total and its maintenance
// counters. Returns the kPropose... bits of the offered counters that have
// just reached their proposal (0 when none did).
uint32_t CountDeliveredPage(int source);

// The maintenance counter number index of the source (document feeder: 0 pad,
// 1 roller; other sources: 0 scan counter). Read gives false for a counter
// the source does not have.
bool ReadMaintenanceCounter(int source, uint32_t index, uint32_t& value);
bool ResetMaintenanceCounter(int source, uint32_t index);

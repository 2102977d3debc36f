// The advanced scan library "ScanAdvanced.dll": its entry point
// "SAA_GetFunctionTable" (no arguments) returns a table of function
// addresses; callers use the slots below. Every operation and the event
// callback are plain functions whose caller removes the arguments (cdecl).
#pragma once
#include <cstdint>

#include "family/scan_sources.h"
#include "framework/layout.h"

// Only the second field is part of the interface.
struct SourceDescriptor {
    uint32_t source;        // ScanSource
    uint32_t capabilities;  // kCapability... bits
};
PIN_OFFSET(SourceDescriptor, capabilities, 4);

constexpr uint32_t kCapabilityCounters = 0x4000; // the source keeps maintenance counters

struct DeviceInfo {
    SourceDescriptor** sources;       // five pointers by source number; null: no such source
    uint32_t present[kSourceCount];   // non-zero: the source is present
};
PIN_OFFSET(DeviceInfo, present, 4);
PIN_SIZE(DeviceInfo, 24);

// Counter flags of a CounterRecord; non-zero means the source has counters.
constexpr uint32_t kCounterTotal = 1;
constexpr uint32_t kCounterPad = 2;
constexpr uint32_t kCounterRoller = 4;

struct CounterRecord {
    uint32_t flags;
    uint32_t scanProposal;
    uint32_t padProposal;
    uint32_t rollerProposal;
};
PIN_SIZE(CounterRecord, 16);

enum CounterOperation : uint32_t {
    kCounterReadMaintenance = 0, // index: document feeder 0 pad, 1 roller; other sources 0 scan counter
    kCounterReadTotal = 1,       // index 0
    kCounterReset = 2,           // index as for reading the maintenance counter
};

struct CounterRequest {
    uint32_t operation;  // CounterOperation
    uint32_t index;
    uint32_t value;      // the count, after a read
};
PIN_SIZE(CounterRequest, 12);

// A counter has reached its proposal. The event value carries the source
// number in its upper 16 bits and the counters concerned in its low bits.
constexpr uint32_t EVENTID_CounterPropose = 3;
constexpr uint32_t kProposeScan = 1;
constexpr uint32_t kProposePad = 2;
constexpr uint32_t kProposeRoller = 4;

constexpr uint32_t MakeProposeValue(uint32_t source, uint32_t counters) { return source << 16 | (counters & 0xFFFF); }
constexpr uint32_t ProposeSource(uint32_t value) { return value >> 16; }
constexpr uint32_t ProposeCounters(uint32_t value) { return value & 0xFFFF; }

namespace scan_advanced_slot {
constexpr int kOpen = 0;            // SaaOpenFn; 0: a supported scanner is connected
constexpr int kClose = 1;           // SaaCloseFn
constexpr int kDeviceInfo = 28;     // SaaDeviceInfoFn; the info stays valid until close
constexpr int kRegisterEvents = 30; // SaaRegisterEventsFn (callback, 0, 1 register / 0 unregister)
constexpr int kCounterRecord = 37;  // SaaCounterRecordFn
constexpr int kCounterOperation = 38; // SaaCounterOperationFn
constexpr int kTableSize = 39;
} // namespace scan_advanced_slot

// The library may call it from a thread of its own; the third value is unused.
using SaaEventCallback = uint32_t (*)(uint32_t eventId, uint32_t value, uint32_t unused);

using SaaGetFunctionTableFn = void** (*)();
using SaaOpenFn = int (*)(const uint16_t* version);
using SaaCloseFn = int (*)();
using SaaDeviceInfoFn = int (*)(DeviceInfo** info);
using SaaRegisterEventsFn = int (*)(SaaEventCallback callback, uint32_t reserved, uint32_t enable);
using SaaCounterRecordFn = int (*)(uint32_t source, CounterRecord* record);
using SaaCounterOperationFn = int (*)(uint32_t source, CounterRequest* request);

// The version the monitor asks for.
constexpr uint16_t kScanAdvancedVersion[4] = {1, 0, 1, 0};

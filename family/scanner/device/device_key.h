// Where the simulated scanner keeps its state: one registry key that every
// process using the device reads, so the tools, the button manager and the
// monitor all see the same scanner.
#pragma once

namespace device_key {
constexpr char kPath[] = "Software\\Oskarin Corp\\Virtual Scanner";
constexpr char kCounters[] = "Counters";

constexpr char kConnected[] = "Connected";
constexpr char kUnconnectedQueries[] = "Unconnected Queries";
constexpr char kPages[] = "Pages";
constexpr char kPageFolder[] = "Page Folder";
constexpr char kWidth[] = "Width";
constexpr char kHeight[] = "Height";
constexpr char kBits[] = "Bits";
constexpr char kScanResult[] = "Scan Result";
constexpr char kUnsaveablePages[] = "Unsaveable Pages";
constexpr char kSources[] = "Sources";
constexpr char kPageLog[] = "Page Log";
constexpr char kPageInterval[] = "Page Interval";

constexpr char kLastScanSettings[] = "Last Scan Settings";
constexpr char kLastEndOfScan[] = "Last End Of Scan";

// Values of "Counters\<source number>".
constexpr char kFlags[] = "Flags";
constexpr char kTotal[] = "Total";
constexpr char kScan[] = "Scan";
constexpr char kPad[] = "Pad";
constexpr char kRoller[] = "Roller";
constexpr char kScanProposal[] = "Scan Proposal";
constexpr char kPadProposal[] = "Pad Proposal";
constexpr char kRollerProposal[] = "Roller Proposal";
} // namespace device_key

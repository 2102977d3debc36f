#include "family/vscan/device_values.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "family/scanner/device/device_key.h"
#include "family/scanner/device/device_settings.h"
#include "family/scan_sources.h"
#include "framework/reg_ext.h"

namespace {

enum class Kind { kNumber, kSide, kBits, kText, kPageList };

struct ValueRule {
    const char* name;
    Kind kind;
    unsigned long max;
};

const ValueRule kDeviceValues[] = {
    {device_key::kConnected, Kind::kNumber, 1},
    {device_key::kPages, Kind::kNumber, device_limits::kMaxPages},
    {device_key::kPageFolder, Kind::kText, 0},
    {device_key::kWidth, Kind::kSide, device_limits::kMaxSide},
    {device_key::kHeight, Kind::kSide, device_limits::kMaxSide},
    {device_key::kBits, Kind::kBits, 24},
    {device_key::kScanResult, Kind::kNumber, 1},
    {device_key::kUnsaveablePages, Kind::kPageList, 0},
    {device_key::kSources, Kind::kNumber, (1u << kSourceCount) - 1},
};

const char* const kCounterValues[] = {
    device_key::kFlags,        device_key::kTotal,       device_key::kScan,
    device_key::kPad,          device_key::kRoller,      device_key::kScanProposal,
    device_key::kPadProposal,  device_key::kRollerProposal,
};

bool ParseNumber(const std::string& text, unsigned long& value) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || parsed > 0xFFFFFFFFull)
        return false;
    value = static_cast<unsigned long>(parsed);
    return true;
}

// "2,5, 7": 1-based page numbers separated by commas.
bool IsPageList(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
        unsigned long page = 0;
        if (first == std::string::npos || !ParseNumber(item.substr(first, last - first + 1), page) || page == 0)
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
    return false;
}

bool ParseCounterName(const std::string& name, DeviceValueChange& change, std::string& error) {
    // "Counters\<source>\<value>"
    const std::string prefix = std::string(device_key::kCounters) + "\\";
    size_t slash = name.find('\\', prefix.size());
    std::string source = slash == std::string::npos ? "" : name.substr(prefix.size(), slash - prefix.size());
    if (source.size() != 1 || source[0] < '0' || source[0] >= '0' + kSourceCount) {
        error = "the source of a counter value is a number from 0 to 4, as in Counters\\3\\Pad";
        return false;
    }
    std::string value = name.substr(slash + 1);
    for (const char* counter : kCounterValues) {
        if (_stricmp(counter, value.c_str()) == 0) {
            change.keyPath = std::string(device_key::kPath) + "\\" + device_key::kCounters + "\\" + source;
            change.name = counter;
            return true;
        }
    }
    error = "unknown counter value \"" + value + "\"";
    return false;
}

bool CheckNumber(const ValueRule& rule, unsigned long number, DeviceValueChange& change, std::string& error) {
    switch (rule.kind) {
    case Kind::kSide:
        change.remove = number == 0;
        if (number != 0 && (number < static_cast<unsigned long>(device_limits::kMinSide) || number > rule.max)) {
            error = std::string(rule.name) + " must be 0 (follow the job) or from " +
                    std::to_string(device_limits::kMinSide) + " to " + std::to_string(rule.max) + " pixels";
            return false;
        }
        return true;
    case Kind::kBits:
        change.remove = number == 0;
        if (number != 0 && number != 1 && number != 8 && number != 24) {
            error = "Bits must be 1, 8, 24, or 0 to follow the job's colour mode";
            return false;
        }
        return true;
    default:
        if (number > rule.max) {
            error = std::string(rule.name) + " must be from 0 to " + std::to_string(rule.max);
            return false;
        }
        return true;
    }
}

} // namespace

bool ParseDeviceValue(const std::string& name, const std::string& value, DeviceValueChange& change, std::string& error) {
    change = DeviceValueChange();
    const std::string counters = std::string(device_key::kCounters) + "\\";
    if (_strnicmp(name.c_str(), counters.c_str(), counters.size()) == 0) {
        if (!ParseCounterName(name, change, error))
            return false;
        if (!ParseNumber(value, change.number)) {
            error = "a counter value is a number from 0 to 4294967295";
            return false;
        }
        return true;
    }
    for (const ValueRule& rule : kDeviceValues) {
        if (_stricmp(rule.name, name.c_str()) != 0)
            continue;
        change.keyPath = device_key::kPath;
        change.name = rule.name;
        if (rule.kind == Kind::kText || rule.kind == Kind::kPageList) {
            if (rule.kind == Kind::kPageList && !value.empty() && !IsPageList(value)) {
                error = "Unsaveable Pages lists page numbers from 1 up, separated by commas";
                return false;
            }
            change.isText = true;
            change.text = value;
            return true;
        }
        if (!ParseNumber(value, change.number)) {
            error = std::string(rule.name) + " takes a number, not \"" + value + "\"";
            return false;
        }
        return CheckNumber(rule, change.number, change, error);
    }
    error = "unknown value \"" + name + "\"";
    return false;
}

bool ApplyDeviceValue(const DeviceValueChange& change) {
    CRegExt key;
    if (!key.Create(HKEY_LOCAL_MACHINE, change.keyPath.c_str()))
        return false;
    if (change.remove)
        return key.DeleteValue(change.name.c_str()) || !key.HasValue(change.name.c_str());
    return change.isText ? key.SetString(change.name.c_str(), change.text.c_str())
                         : key.SetDWORD(change.name.c_str(), change.number);
}

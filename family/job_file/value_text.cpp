#include "family/job_file/value_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "family/scrambled_text.h"
#include "framework/protected_text.h"

namespace job_file {
namespace {

std::string HexText(DWORD type, const BYTE* data, DWORD size) {
    char piece[16];
    std::snprintf(piece, sizeof piece, "hex(%lu):", static_cast<unsigned long>(type));
    std::string text = piece;
    for (DWORD i = 0; i < size; ++i) {
        if (i > 0)
            text += i % kHexBytesPerLine == 0 ? ",\\\n" : ",";
        std::snprintf(piece, sizeof piece, "%02x", data[i]);
        text += piece;
    }
    return text;
}

} // namespace

ValueTextResult ValueText(DWORD type, const BYTE* data, DWORD size, std::string& text) {
    text.clear();
    switch (type) {
    case REG_SZ: {
        const void* end = size ? std::memchr(data, 0, size) : nullptr;
        text.assign(reinterpret_cast<const char*>(data),
                    end ? static_cast<const BYTE*>(end) - data : size);
        return ValueTextResult::kText;
    }
    case REG_DWORD: {
        uint32_t value = 0;
        std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
        text = std::to_string(static_cast<int32_t>(value));
        return ValueTextResult::kText;
    }
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
    case REG_RESOURCE_LIST:
    case REG_FULL_RESOURCE_DESCRIPTOR:
    case REG_RESOURCE_REQUIREMENTS_LIST:
        text = HexText(type, data, size);
        return ValueTextResult::kText;
    case REG_BINARY: {
        const std::string clear = scrambled_text::Unscramble(data, size);
        CString stored;
        if (!ProtectText(clear.c_str(), stored))
            return ValueTextResult::kUnprotected;
        text = stored.c_str();
        return ValueTextResult::kText;
    }
    default:
        return ValueTextResult::kLeftOut;
    }
}

} // namespace job_file

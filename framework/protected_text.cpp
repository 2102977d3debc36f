#include "framework/protected_text.h"

#include <windows.h>

#include <wincrypt.h>

#include <cstring>
#include <vector>

#include "framework/late_library.h"

namespace {

constexpr char kMark[] = "protected:";
constexpr size_t kMarkLength = sizeof(kMark) - 1;

// Ties the protected bytes to this use: another program of the same user that
// asks the platform to open them without it gets nothing.
constexpr char kEntropy[] = "Quillet job file secret";

DATA_BLOB Entropy() {
    return DATA_BLOB{sizeof(kEntropy) - 1, reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy))};
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool DecodeHex(const char* text, std::vector<BYTE>& bytes) {
    size_t length = std::strlen(text);
    if (length == 0 || length % 2 != 0)
        return false;
    bytes.resize(length / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<BYTE>(high * 16 + low);
    }
    return true;
}

} // namespace

bool ProtectText(const char* clear, CString& stored) {
    stored.Empty();
    if (!clear || !*clear)
        return true;
    DATA_BLOB input{static_cast<DWORD>(std::strlen(clear)), reinterpret_cast<BYTE*>(const_cast<char*>(clear))};
    DATA_BLOB entropy = Entropy();
    DATA_BLOB output{};
    const auto protect = LATE_FUNCTION(kCrypt32, CryptProtectData);
    if (!protect || !protect(&input, L"", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return false;
    static const char kDigits[] = "0123456789abcdef";
    CString text(kMark);
    char* hex = text.GetBuffer(static_cast<int>(kMarkLength + 2 * output.cbData)) + kMarkLength;
    for (DWORD i = 0; i < output.cbData; ++i) {
        *hex++ = kDigits[output.pbData[i] >> 4];
        *hex++ = kDigits[output.pbData[i] & 15];
    }
    *hex = '\0';
    text.ReleaseBuffer();
    LocalFree(output.pbData);
    stored = text;
    return true;
}

bool UnprotectText(const char* stored, CString& clear) {
    clear.Empty();
    if (!stored || std::strncmp(stored, kMark, kMarkLength) != 0) {
        clear = stored;
        return true;
    }
    std::vector<BYTE> blob;
    if (!DecodeHex(stored + kMarkLength, blob))
        return false;
    DATA_BLOB input{static_cast<DWORD>(blob.size()), blob.data()};
    DATA_BLOB entropy = Entropy();
    DATA_BLOB output{};
    const auto unprotect = LATE_FUNCTION(kCrypt32, CryptUnprotectData);
    if (!unprotect || !unprotect(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return false;
    // A zero inside cannot come from ProtectText: the text would be cut short.
    bool whole = std::memchr(output.pbData, 0, output.cbData) == nullptr;
    if (whole)
        clear = CString(reinterpret_cast<const char*>(output.pbData), static_cast<int>(output.cbData));
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return whole;
}

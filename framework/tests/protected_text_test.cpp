// Secrets of the job file: protected for the user, told apart from clear
// values of older exports, and never handed on in their protected form.
#include <windows.h>

#include <wincrypt.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/protected_text.h"
#include "test_support/refused_protection.h"

namespace {

const std::string kMark = "protected:";

bool IsLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Bytes protected by another program for the same user: they open, but not
// with our entropy.
std::string ProtectedWithoutOurEntropy(const char* clear) {
    DATA_BLOB input{static_cast<DWORD>(strlen(clear)), reinterpret_cast<BYTE*>(const_cast<char*>(clear))};
    DATA_BLOB output{};
    if (!CryptProtectData(&input, L"", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return {};
    std::string text = kMark;
    char hex[3];
    for (DWORD i = 0; i < output.cbData; ++i) {
        wsprintfA(hex, "%02x", output.pbData[i]);
        text += hex;
    }
    LocalFree(output.pbData);
    return text;
}

TEST(ProtectedTextTest, RoundTrip) {
    const std::string secrets[] = {
        "s3cret",
        "a",
        std::string(63, 'x'),
        "pass word;=[x]#",
        "\xE4\xF6\xFC\xDF\xA7",       // 8-bit characters of the ANSI code page
        "protected:not really hex",   // a secret that happens to look marked
    };
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        CString protectedForm;
        ASSERT_TRUE(ProtectText(secret.c_str(), protectedForm));
        std::string stored = protectedForm.c_str();
        ASSERT_EQ(stored.compare(0, kMark.size(), kMark), 0);
        std::string hex = stored.substr(kMark.size());
        EXPECT_TRUE(IsLowerHex(hex));
        EXPECT_EQ(hex.size() % 2, 0u);
        if (!IsLowerHex(secret))
            EXPECT_EQ(stored.find(secret), std::string::npos);
        CString clear;
        ASSERT_TRUE(UnprotectText(stored.c_str(), clear));
        EXPECT_EQ(std::string(clear.c_str()), secret);
    }
}

// The job engine reads the value back through the profile functions.
TEST(ProtectedTextTest, ProtectedFormSurvivesAnIniFile) {
    char folder[MAX_PATH] = {}, ini[MAX_PATH] = {};
    GetTempPathA(sizeof(folder), folder);
    ASSERT_NE(GetTempFileNameA(folder, "pro", 0, ini), 0u);
    CString stored;
    ASSERT_TRUE(ProtectText(std::string(63, 'p').c_str(), stored));
    ASSERT_TRUE(WritePrivateProfileStringA("1\\Session\\1", "Password", stored, ini));
    char read[4096] = {};
    GetPrivateProfileStringA("1\\Session\\1", "Password", "", read, sizeof(read), ini);
    DeleteFileA(ini);
    EXPECT_STREQ(read, stored.c_str());
    CString clear;
    ASSERT_TRUE(UnprotectText(read, clear));
    EXPECT_EQ(std::string(clear.c_str()), std::string(63, 'p'));
    std::printf("protected form of a 63-character secret: %d characters\n", stored.GetLength());
}

TEST(ProtectedTextTest, UnmarkedValuesAreClearText) {
    const char* values[] = {"plain", "Protected:00ff", " protected:00ff", "my protected:00ff", "00ff"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        CString clear;
        ASSERT_TRUE(UnprotectText(value, clear));
        EXPECT_STREQ(clear.c_str(), value);
    }
}

TEST(ProtectedTextTest, MarkedValuesThatDoNotOpenFail) {
    CString protectedForm;
    ASSERT_TRUE(ProtectText("s3cret", protectedForm));
    std::string good = protectedForm.c_str();
    ASSERT_GT(good.size(), kMark.size() + 40);
    // Near the end: the encrypted data and its signature. (Wine ignores some
    // header bytes of its own blobs, so a change there may still open.)
    std::string damaged = good;
    char& digit = damaged[good.size() - 12];
    digit = digit == '0' ? '1' : '0';
    std::string foreign = ProtectedWithoutOurEntropy("s3cret");
    ASSERT_FALSE(foreign.empty());

    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"one digit of the signature changed", damaged},
        {"last byte cut off", good.substr(0, good.size() - 2)},
        {"odd number of digits", good.substr(0, good.size() - 1)},
        {"not hexadecimal", good.substr(0, good.size() - 2) + "zz"},
        {"space inside", good.substr(0, kMark.size() + 8) + " " + good.substr(kMark.size() + 9)},
        {"the mark alone", kMark},
        {"hexadecimal that was never protected", kMark + "00112233445566778899aabbccddeeff"},
        {"protected by another program", foreign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString clear = "left from before";
        EXPECT_FALSE(UnprotectText(c.stored.c_str(), clear));
        EXPECT_TRUE(clear.IsEmpty());
    }
}

TEST(ProtectedTextTest, APlatformThatRefusesGivesNoProtectedForm) {
    test_support::RefusedProtection refused;
    ASSERT_TRUE(refused.Active());
    CString stored = "left from before";
    EXPECT_FALSE(ProtectText("s3cret", stored));
    EXPECT_TRUE(stored.IsEmpty());
    // An empty secret needs no protection.
    EXPECT_TRUE(ProtectText("", stored));
}

TEST(ProtectedTextTest, EmptySecretStaysEmpty) {
    for (const char* secret : {"", static_cast<const char*>(nullptr)}) {
        CString stored = "left from before";
        EXPECT_TRUE(ProtectText(secret, stored));
        EXPECT_TRUE(stored.IsEmpty());
    }
    CString clear = "left from before";
    ASSERT_TRUE(UnprotectText("", clear));
    EXPECT_TRUE(clear.IsEmpty());
}

} // namespace

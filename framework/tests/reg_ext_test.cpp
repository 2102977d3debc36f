#include "framework/reg_ext.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/scratch.h"

namespace {
// Each test works below its own key of the real registry and removes it.
class CRegExtTest : public testing::Test {
protected:
    test_support::ScratchKey m_key{HKEY_CURRENT_USER, "Software\\FrameworkTests\\" + test_support::TestName()};
    const std::string& m_path = m_key.Path();
};
} // namespace

TEST_F(CRegExtTest, ValuesOfEveryTypeRoundTrip) {
    {
        CRegExt key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (m_path + "\\Deep\\Er").c_str()));
        EXPECT_TRUE(key.SetString("Text", "Button Configuration"));
        EXPECT_TRUE(key.SetInt("Int", -5));
        EXPECT_TRUE(key.SetDWORD("Dword", 0xFFFFFFFFu));
        EXPECT_TRUE(key.SetBool("Bool", true));
        const unsigned char bytes[] = {0, 1, 2, 255};
        EXPECT_TRUE(key.SetArray("Array", bytes, sizeof(bytes)));
    }
    CRegExt key;
    ASSERT_TRUE(key.OpenReadOnly(HKEY_CURRENT_USER, (m_path + "\\Deep\\Er").c_str()));
    EXPECT_EQ(key.GetString("Text", ""), "Button Configuration");
    EXPECT_EQ(key.GetInt("Int", 0), -5);
    EXPECT_EQ(key.GetDWORD("Dword", 0), 0xFFFFFFFFu);
    EXPECT_TRUE(key.GetBool("Bool", false));
    std::vector<BYTE> array;
    ASSERT_TRUE(key.GetArray("Array", array));
    EXPECT_EQ(array, (std::vector<BYTE>{0, 1, 2, 255}));
}

TEST_F(CRegExtTest, MissingOrMistypedValuesGiveTheDefault) {
    CRegExt key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, m_path.c_str()));
    key.SetString("Number As Text", "12");
    key.SetDWORD("Text As Number", 12);
    EXPECT_EQ(key.GetInt("Number As Text", 7), 7);
    EXPECT_EQ(key.GetString("Text As Number", "fallback"), "fallback");
    EXPECT_EQ(key.GetInt("Missing", 3), 3);
    EXPECT_FALSE(key.GetBool("Missing", false));
    CString untouched("kept");
    EXPECT_FALSE(key.QueryString("Missing", untouched));
    EXPECT_EQ(untouched, "kept");
    EXPECT_EQ(key.GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(CRegExtTest, LongTextIsCutTo259Characters) {
    CRegExt key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, m_path.c_str()));
    std::string longText(1000, 'p');
    key.SetString("Long", longText.c_str());
    EXPECT_EQ(key.GetString("Long", "").GetLength(), 259);
    CString whole;
    EXPECT_TRUE(key.QueryString("Long", whole, -1));
    EXPECT_EQ(whole.GetLength(), 1000);
}

TEST_F(CRegExtTest, ReadOnlyKeysRefuseWrites) {
    {
        CRegExt key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, m_path.c_str()));
    }
    CRegExt key;
    ASSERT_TRUE(key.OpenReadOnly(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_FALSE(key.SetString("Text", "x"));
    CRegExt writable;
    ASSERT_TRUE(writable.OpenReadWrite(HKEY_CURRENT_USER, m_path.c_str()));
    EXPECT_TRUE(writable.SetString("Text", "x"));
}

TEST_F(CRegExtTest, OpeningAMissingKeyFailsAndCreatesNothing) {
    CRegExt key;
    EXPECT_FALSE(key.OpenReadWrite(HKEY_CURRENT_USER, (m_path + "\\Nope").c_str()));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.SetString("Text", "x"));
    HKEY probe = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &probe), ERROR_SUCCESS);
}

TEST_F(CRegExtTest, ReopeningClosesThePreviousKey) {
    CRegExt key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (m_path + "\\A").c_str()));
    HKEY first = key.GetKey();
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (m_path + "\\B").c_str()));
    DWORD values = 0;
    EXPECT_NE(RegQueryInfoKeyA(first, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(key.GetPath(), (m_path + "\\B").c_str());
}

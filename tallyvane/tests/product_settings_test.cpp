// The name of the monitor's single-instance lock, read from a product's
// settings key.
#include "tallyvane/product_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/handles.h"
#include "test_support/scratch.h"

namespace {

class InstanceNameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_key); }

    test_support::ScratchKey m_scratch{HKEY_CURRENT_USER,
                                       "Software\\Oskarin Corp Tests\\TallyvaneProduct"};
    UniqueKey m_key = m_scratch.Create();
};

TEST_F(InstanceNameTest, IsTheWholeProductNameFollowedBy0515) {
    const std::string longest(259, 'n'); // the longest name the programs keep
    struct Case {
        DWORD type; // 0: no value
        std::string stored;
        std::string expected;
    } cases[] = {
        {REG_SZ, "Oskarin Scanner", "Oskarin Scanner0515"},
        {REG_SZ, longest, longest + "0515"},
        {REG_EXPAND_SZ, "Scanner", "Scanner0515"},
        {REG_SZ, longest + "n", "0515"},
        {REG_BINARY, "Scanner", "0515"},
        {0, "", "0515"},
    };
    for (const Case& c : cases) {
        RegDeleteValueA(m_key.get(), "PRODUCT NAME");
        if (c.type) {
            ASSERT_EQ(RegSetValueExA(m_key.get(), "PRODUCT NAME", 0, c.type,
                                     reinterpret_cast<const BYTE*>(c.stored.c_str()),
                                     static_cast<DWORD>(c.stored.size() + 1)),
                      ERROR_SUCCESS);
        }
        EXPECT_EQ(std::string(InstanceNameOf(m_key.get()).c_str()), c.expected)
            << "type " << c.type << ", " << c.stored.size() << " characters";
    }
}

} // namespace

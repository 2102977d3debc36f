// The Common Library through its entry point and slots, as the button manager
// and the monitor call it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "family/common_service.h"
#include "family/library_names.h"
#include "framework/handles.h"
#include "test_support/scratch.h"

namespace {

constexpr char kTestRoot[] = "Software\\Oskarin Corp Tests\\CommonLibrary";

class CommonLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        module.reset(LoadLibraryA("CommonLib.dll"));
        ASSERT_TRUE(module);
        auto entry = reinterpret_cast<CommonServiceFn>(reinterpret_cast<void*>(GetProcAddress(module.get(), "CommonService")));
        ASSERT_NE(entry, nullptr);
        table = entry();
        ASSERT_NE(table, nullptr);
    }

    template <typename Fn> Fn Slot(int slot) { return reinterpret_cast<Fn>(table[slot]); }
    int Copy(HKEY from, const std::string& src, HKEY to, const std::string& dst) {
        return Slot<CommonCopyKeyFn>(common_slot::kCopyKey)(from, src.c_str(), to, dst.c_str());
    }

    test_support::ScratchKey scratch{HKEY_CURRENT_USER, kTestRoot};
    UniqueModule module;
    void** table = nullptr;
};

struct Value {
    DWORD type;
    std::vector<BYTE> data;
    bool operator==(const Value& o) const { return type == o.type && data == o.data; }
};
using Tree = std::map<std::string, Value>; // "sub\path|value name" -> value; keys as "sub\path|"

void ReadTree(HKEY key, const std::string& prefix, Tree& tree) {
    tree[prefix + "/key"] = Value{0, {}};
    char name[16384];
    std::vector<BYTE> data(1 << 20);
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name, size = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        tree[prefix + "|" + name] = Value{type, std::vector<BYTE>(data.begin(), data.begin() + size)};
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        UniqueKey child;
        ASSERT_EQ(RegOpenKeyExA(key, name, 0, KEY_READ, child.put()), ERROR_SUCCESS);
        ReadTree(child.get(), prefix + "\\" + name, tree);
    }
}

Tree ReadTree(HKEY root, const std::string& path) {
    Tree tree;
    UniqueKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS)
        ReadTree(key.get(), "", tree);
    return tree;
}

void Set(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

// A key with one value of every type, the default value among them.
void FillEveryType(HKEY key, int level) {
    std::string text = "level " + std::to_string(level);
    Set(key, nullptr, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    Set(key, "Text", REG_SZ, "C:\\Scans\\", 10);
    Set(key, "Empty Text", REG_SZ, "", 1);
    Set(key, "Expand", REG_EXPAND_SZ, "%TEMP%\\x", 9);
    const char multi[] = "one\0two\0three\0";
    Set(key, "Multi", REG_MULTI_SZ, multi, sizeof multi);
    DWORD dword = 0xFFFFFFFFu - level;
    Set(key, "Dword", REG_DWORD, &dword, 4);
    Set(key, "Big Endian", REG_DWORD_BIG_ENDIAN, "\x01\x02\x03\x04", 4);
    unsigned long long qword = 0x0123456789ABCDEFull + level;
    Set(key, "Qword", REG_QWORD, &qword, 8);
    std::vector<BYTE> binary(3000);
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<BYTE>(i * 7 + level);
    Set(key, "Binary", REG_BINARY, binary.data(), static_cast<DWORD>(binary.size()));
    Set(key, "Empty Binary", REG_BINARY, nullptr, 0);
    Set(key, "None", REG_NONE, "\x05\x06", 2);
    Set(key, "Resource List", REG_RESOURCE_LIST, "\x01\x00\x00\x00", 4);
    Set(key, "Full Resource", REG_FULL_RESOURCE_DESCRIPTOR, "\x02\x00", 2);
    Set(key, "Requirements", REG_RESOURCE_REQUIREMENTS_LIST, "\x03", 1);
}

TEST_F(CommonLibraryTest, VersionCheck) {
    const uint16_t expected[4] = {0, 9, 1, 0};
    const uint16_t other[4] = {1, 0, 0, 0};
    EXPECT_EQ(Slot<CommonVersionCheckFn>(common_slot::kVersionCheck)(expected), 0);
    EXPECT_NE(Slot<CommonVersionCheckFn>(common_slot::kVersionCheck)(other), 0);
    EXPECT_NE(Slot<CommonVersionCheckFn>(common_slot::kVersionCheck)(nullptr), 0);
    Slot<CommonTerminateFn>(common_slot::kTerminate)();
}

TEST_F(CommonLibraryTest, CopiesADeepTreeWithEveryValueType) {
    const std::string source = scratch.Sub("Source");
    UniqueKey parent = scratch.Create("Source");
    ASSERT_TRUE(parent);
    for (int level = 0; level < 40; ++level) {
        HKEY key = parent.get();
        FillEveryType(key, level);
        for (const char* sibling : {"Folder", "Session\\1", "Applications\\1", "Applications\\2"}) {
            UniqueKey side;
            ASSERT_EQ(RegCreateKeyExA(key, sibling, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, side.put(), nullptr),
                      ERROR_SUCCESS);
            Set(side.get(), "1", REG_SZ, sibling, static_cast<DWORD>(strlen(sibling) + 1));
        }
        UniqueKey deeper;
        ASSERT_EQ(RegCreateKeyExA(key, "Deeper", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, deeper.put(), nullptr),
                  ERROR_SUCCESS);
        parent = std::move(deeper);
    }
    const std::string destination = scratch.Sub("Copy\\Of\\Source");
    ASSERT_NE(Copy(HKEY_CURRENT_USER, source, HKEY_CURRENT_USER, destination), 0);
    Tree original = ReadTree(HKEY_CURRENT_USER, source);
    Tree copy = ReadTree(HKEY_CURRENT_USER, destination);
    EXPECT_EQ(original.size(), 40u * 25u + 1u); // per level: the key, 14 values, 6 side keys, 4 side values
    EXPECT_EQ(copy.size(), original.size());
    for (const auto& [name, value] : original) {
        auto found = copy.find(name);
        ASSERT_NE(found, copy.end()) << name;
        EXPECT_TRUE(found->second == value) << name;
    }
}

TEST_F(CommonLibraryTest, CopyOntoAnExistingKeyKeepsItsOtherValues) {
    const std::string source = scratch.Sub("Template\\Default");
    const std::string destination = scratch.Sub("Template\\1");
    ASSERT_TRUE(scratch.SetString("Template\\Default", "Description", "new"));
    ASSERT_TRUE(scratch.SetString("Template\\1", "Mine", "kept"));
    ASSERT_NE(Copy(HKEY_CURRENT_USER, source, HKEY_CURRENT_USER, destination), 0);
    Tree copy = ReadTree(HKEY_CURRENT_USER, destination);
    EXPECT_EQ(copy.count("|Mine"), 1u);
    EXPECT_EQ(copy.count("|Description"), 1u);
}

TEST_F(CommonLibraryTest, CopyIntoItsOwnSubtreeEnds) {
    const std::string source = scratch.Sub("Loop");
    ASSERT_TRUE(scratch.Create("Loop\\A"));
    ASSERT_NE(Copy(HKEY_CURRENT_USER, source, HKEY_CURRENT_USER, source + "\\Inner"), 0);
    Tree tree = ReadTree(HKEY_CURRENT_USER, source);
    EXPECT_EQ(tree.count("\\Inner\\A/key"), 1u);
    EXPECT_EQ(tree.count("\\Inner\\Inner/key"), 0u);
}

TEST_F(CommonLibraryTest, CopyFailsClearly) {
    EXPECT_EQ(
        Copy(HKEY_CURRENT_USER, scratch.Sub("Missing"), HKEY_CURRENT_USER, scratch.Sub("Target")),
        0);
    EXPECT_TRUE(ReadTree(HKEY_CURRENT_USER, scratch.Sub("Target")).empty());
    auto copy = Slot<CommonCopyKeyFn>(common_slot::kCopyKey);
    EXPECT_EQ(copy(HKEY_CURRENT_USER, nullptr, HKEY_CURRENT_USER, "x"), 0);
    EXPECT_EQ(copy(HKEY_CURRENT_USER, kTestRoot, HKEY_CURRENT_USER, nullptr), 0);
    EXPECT_EQ(copy(nullptr, kTestRoot, HKEY_CURRENT_USER, "x"), 0);
    EXPECT_EQ(copy(HKEY_CURRENT_USER, "", HKEY_CURRENT_USER, "x"), 0);
}

TEST_F(CommonLibraryTest, ProductKeyForTheFolderOfAnInstalledProduct) {
    const test_support::ScratchKey productScratch(HKEY_LOCAL_MACHINE, std::string(family_names::kProductsKey) +
                                                                          "\\Common Library Test Product");
    const test_support::ScratchKey settingsScratch(HKEY_LOCAL_MACHINE,
                                                   std::string(family_names::kScannersKey) +
                                                       "\\Common Library Test Product");
    const std::string& settings = settingsScratch.Path();
    ASSERT_TRUE(productScratch.SetString("", "Program Folder",
                                         "C:\\Program Files\\Oskarin\\Test Product\\"));
    ASSERT_TRUE(productScratch.SetString("", "Settings Key", settings));
    ASSERT_TRUE(settingsScratch.SetString("", "Product Name", "Test Product"));
    auto productKey = Slot<CommonProductKeyFn>(common_slot::kProductKey);
    for (const char* folder : {"C:\\Program Files\\Oskarin\\Test Product\\", "c:\\program files\\oskarin\\TEST PRODUCT\\",
                               "C:\\Program Files\\Oskarin\\Test Product"}) {
        char path[261];
        memset(path, 'x', sizeof path);
        UniqueKey key(productKey(0, folder, path));
        ASSERT_TRUE(key) << folder;
        EXPECT_EQ(std::string(path), settings);
        char name[64] = {};
        DWORD size = sizeof name;
        EXPECT_EQ(RegQueryValueExA(key.get(), "PRODUCT NAME", nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(name), &size),
                  0);
        EXPECT_STREQ(name, "Test Product");
    }
    char path[261] = "untouched";
    EXPECT_EQ(productKey(0, "C:\\Program Files\\Oskarin\\Other\\", path), nullptr);
    EXPECT_EQ(productKey(0, nullptr, path), nullptr);
    EXPECT_EQ(productKey(0, "C:\\Program Files\\Oskarin\\Test Product\\", nullptr), nullptr);
    std::string huge(400, 'a');
    EXPECT_EQ(productKey(0, huge.c_str(), path), nullptr);
    EXPECT_STREQ(path, "untouched");

    // A product whose settings key was removed is no product.
    settingsScratch.Clear();
    EXPECT_EQ(productKey(0, "C:\\Program Files\\Oskarin\\Test Product\\", path), nullptr);
}

} // namespace

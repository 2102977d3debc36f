#include "framework/ptr_array.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
template <typename T> T FieldAt(const CPtrArray& array, int offset) {
    T value;
    memcpy(&value, reinterpret_cast<const char*>(&array) + offset, sizeof(T));
    return value;
}
} // namespace

TEST(CPtrArray, FieldsSitAtTheirOffsets) {
    CPtrArray array;
    array.SetGrowBy(7);
    int items[3];
    for (int& item : items)
        array.Add(&item);
    auto data = FieldAt<void**>(array, ptr_array_layout::kData);
    EXPECT_EQ(data[0], &items[0]);
    EXPECT_EQ(data[2], &items[2]);
    EXPECT_EQ(FieldAt<int32_t>(array, ptr_array_layout::kCount), 3);
    EXPECT_EQ(FieldAt<int32_t>(array, ptr_array_layout::kCapacity), 7);
    EXPECT_EQ(FieldAt<int32_t>(array, ptr_array_layout::kGrowth), 7);
    EXPECT_NE(FieldAt<void*>(array, 0), nullptr); // the table pointer
}

TEST(CPtrArray, GrowsAndKeepsOrder) {
    CPtrArray array;
    for (intptr_t i = 0; i < 1000; ++i)
        ASSERT_EQ(array.Add(reinterpret_cast<void*>(i)), i);
    array.InsertAt(0, reinterpret_cast<void*>(-1));
    array.RemoveAt(500);
    ASSERT_EQ(array.GetSize(), 1000);
    EXPECT_EQ(array.GetAt(0), reinterpret_cast<void*>(-1));
    EXPECT_EQ(array.GetAt(1), reinterpret_cast<void*>(0));
    EXPECT_EQ(array.GetAt(500), reinterpret_cast<void*>(500));
    EXPECT_EQ(array.GetAt(999), reinterpret_cast<void*>(999));
}

TEST(CPtrArray, OutOfRangeIsHarmless) {
    CPtrArray array;
    EXPECT_EQ(array.GetAt(0), nullptr);
    EXPECT_EQ(array.GetAt(-1), nullptr);
    array.SetAt(3, &array);
    array.RemoveAt(0);
    array.InsertAt(5, &array);
    EXPECT_EQ(array.GetSize(), 0);
    array.Add(&array);
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(FieldAt<void**>(array, ptr_array_layout::kData), nullptr);
}

// The framework's pointer array. Its 20-byte layout (table pointer, data,
// count, capacity, growth) is shared with the scanner family's libraries,
// which fill such arrays inside records they receive; the buffer comes from
// the C runtime's heap, which every module of the process shares.
#pragma once
#include <cstdint>

#include "framework/layout.h"

class CPtrArray {
public:
    CPtrArray() = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;
    virtual ~CPtrArray();

    int GetSize() const { return m_nSize; }
    // Out-of-range reads give a null pointer instead of touching foreign memory.
    void* GetAt(int index) const;
    void SetAt(int index, void* item);
    int Add(void* item);
    void InsertAt(int index, void* item);
    void RemoveAt(int index);
    void RemoveAll();
    void SetGrowBy(int growBy) { m_nGrowBy = growBy; }

private:
    bool Reserve(int capacity);

    void** m_pData = nullptr;
    int32_t m_nSize = 0;
    int32_t m_nMaxSize = 0;
    int32_t m_nGrowBy = 0;
};
PIN_SIZE(CPtrArray, 20);

// Byte offsets of the fields, for code that reads an array written elsewhere:
// 4, 8, 12 and 16 in the 32-bit programs.
namespace ptr_array_layout {
constexpr int kData = sizeof(void*);
constexpr int kCount = 2 * sizeof(void*);
constexpr int kCapacity = kCount + 4;
constexpr int kGrowth = kCount + 8;
} // namespace ptr_array_layout
#if !defined(_WIN64)
static_assert(ptr_array_layout::kData == 4 && ptr_array_layout::kGrowth == 16, "the 20-byte layout");
#endif

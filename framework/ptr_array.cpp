#include "framework/ptr_array.h"

#include <cstdlib>
#include <cstring>

CPtrArray::~CPtrArray() { free(m_pData); }

void* CPtrArray::GetAt(int index) const {
    return index >= 0 && index < m_nSize ? m_pData[index] : nullptr;
}

void CPtrArray::SetAt(int index, void* item) {
    if (index >= 0 && index < m_nSize)
        m_pData[index] = item;
}

bool CPtrArray::Reserve(int capacity) {
    if (capacity <= m_nMaxSize)
        return true;
    int grow = m_nGrowBy > 0 ? m_nGrowBy : (m_nMaxSize < 4 ? 4 : m_nMaxSize);
    int newCapacity = m_nMaxSize + grow;
    if (newCapacity < capacity)
        newCapacity = capacity;
    void** data = static_cast<void**>(realloc(m_pData, sizeof(void*) * newCapacity));
    if (!data)
        return false;
    m_pData = data;
    m_nMaxSize = newCapacity;
    return true;
}

int CPtrArray::Add(void* item) {
    if (!Reserve(m_nSize + 1))
        return -1;
    m_pData[m_nSize] = item;
    return m_nSize++;
}

void CPtrArray::InsertAt(int index, void* item) {
    if (index < 0 || index > m_nSize || !Reserve(m_nSize + 1))
        return;
    memmove(m_pData + index + 1, m_pData + index, sizeof(void*) * (m_nSize - index));
    m_pData[index] = item;
    ++m_nSize;
}

void CPtrArray::RemoveAt(int index) {
    if (index < 0 || index >= m_nSize)
        return;
    memmove(m_pData + index, m_pData + index + 1, sizeof(void*) * (m_nSize - index - 1));
    --m_nSize;
}

void CPtrArray::RemoveAll() {
    free(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

// The framework's growable array of strings.
#pragma once
#include <vector>

#include "framework/string.h"

// Keeps its strings by value in a vector, with int sizes and positions. Reading and SetAt check
// the index and throw std::out_of_range when it is outside the array.
class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Returns the position of the new entry, so the first one added gives 0.
    int Add(const CString& text) {
        m_items.push_back(text);
        return GetSize() - 1;
    }
    const CString& GetAt(int index) const { return m_items.at(index); }
    CString& operator[](int index) { return m_items.at(index); }
    const CString& operator[](int index) const { return m_items.at(index); }
    void SetAt(int index, const CString& text) { m_items.at(index) = text; }
    void Append(const CStringArray& other) { m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end()); }
    // The index is not checked: it must lie between 0 and GetSize(), where GetSize() adds at the
    // end.
    void InsertAt(int index, const CString& text) { m_items.insert(m_items.begin() + index, text); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};

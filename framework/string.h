// The framework's string: exactly one pointer to the character data, so it
// takes 4 bytes wherever a record embeds it. An empty string holds no buffer.
#pragma once
#include <cstdarg>
#include <cstddef>

#include "framework/layout.h"

class CString {
public:
    CString() = default;
    CString(const char* text);
    CString(const char* text, int length);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator+=(const CString& other) { return Append(other.c_str(), other.GetLength()); }
    CString& operator+=(const char* text);
    CString& operator+=(char ch) { return Append(&ch, 1); }

    const char* c_str() const { return m_pchData ? m_pchData : ""; }
    operator const char*() const { return c_str(); }
    int GetLength() const;
    bool IsEmpty() const { return GetLength() == 0; }
    char operator[](int index) const { return c_str()[index]; }
    void Empty();

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    int Find(const char* sub, int start = 0) const;
    int Find(char ch, int start = 0) const;
    int ReverseFind(char ch) const;
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int count) const;
    int Replace(const char* from, const char* to);
    // Replaces only the first occurrence; returns whether there was one.
    bool ReplaceFirst(const char* from, const char* to);
    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    void Trim() { TrimRight(); TrimLeft(); }
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Direct writing into a buffer of at least minLength + 1 characters, as the
    // Windows API wants; ReleaseBuffer takes the length from the terminator.
    char* GetBuffer(int minLength);
    void ReleaseBuffer();

private:
    CString& Append(const char* text, int length);
    void Assign(const char* text, int length);

    char* m_pchData = nullptr;
};
static_assert(sizeof(CString) == sizeof(char*), "records embed the string as one pointer");
PIN_SIZE(CString, 4);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
bool operator==(const CString& a, const char* b);
inline bool operator==(const CString& a, const CString& b) { return a == b.c_str(); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b.c_str()); }

/*
 * Implements a string whose only state is a pointer to a malloc buffer, null when the string is
 * empty. The length is not stored but counted up to the terminator on each call, so text never
 * extends past its first zero byte. Assign and Append do most of the allocating, and the functions
 * that cut or replace build a new string and move it in. Running out of memory ends the program in
 * these paths, so callers get no error to check.
 */
#include "framework/string.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

CString::CString(const char* text) { Assign(text, text ? static_cast<int>(strlen(text)) : 0); }
CString::CString(const char* text, int length) { Assign(text, length); }
CString::CString(const CString& other) { Assign(other.c_str(), other.GetLength()); }
// The source is left with a null pointer, which is a valid empty string, so its destructor frees
// nothing.
CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData) { other.m_pchData = nullptr; }
CString::~CString() { free(m_pchData); }

CString& CString::operator=(const CString& other) {
    if (this != &other)
        Assign(other.c_str(), other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        free(m_pchData);
        m_pchData = other.m_pchData;
        other.m_pchData = nullptr;
    }
    return *this;
}

CString& CString::operator=(const char* text) {
    // The text may point into this string's own buffer.
    CString copy(text);
    // The cast selects the move assignment, which takes over the copy's buffer instead of
    // allocating a second time.
    return *this = static_cast<CString&&>(copy);
}

CString& CString::operator+=(const char* text) {
    if (!text)
        return *this;
    // Append may move the buffer when it grows, which would leave text dangling if it pointed into
    // this string.
    CString copy(text);
    return Append(copy.c_str(), copy.GetLength());
}

int CString::GetLength() const { return m_pchData ? static_cast<int>(strlen(m_pchData)) : 0; }

void CString::Empty() {
    free(m_pchData);
    m_pchData = nullptr;
}

void CString::Assign(const char* text, int length) {
    if (!text || length <= 0) {
        Empty();
        return;
    }
    // The new buffer is filled before the old one is freed, because text may be a part of the old
    // one.
    char* data = static_cast<char*>(malloc(length + 1));
    if (!data)
        abort();
    memcpy(data, text, length);
    data[length] = '\0';
    free(m_pchData);
    m_pchData = data;
}

CString& CString::Append(const char* text, int length) {
    if (length <= 0)
        return *this;
    int old = GetLength();
    char* data = static_cast<char*>(realloc(m_pchData, old + length + 1));
    if (!data)
        abort();
    memcpy(data + old, text, length);
    data[old + length] = '\0';
    m_pchData = data;
    return *this;
}

int CString::Compare(const char* text) const { return strcmp(c_str(), text ? text : ""); }
int CString::CompareNoCase(const char* text) const { return strcasecmp(c_str(), text ? text : ""); }

int CString::Find(const char* sub, int start) const {
    // A start equal to the length is allowed and searches an empty rest. The position returned
    // counts from the beginning of the string, not from start.
    if (start < 0 || start > GetLength() || !sub)
        return -1;
    const char* hit = strstr(c_str() + start, sub);
    return hit ? static_cast<int>(hit - c_str()) : -1;
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    const char* hit = strchr(c_str() + start, ch);
    // strchr also finds the terminator, so a search for the zero character is turned into "not
    // found" here.
    return hit && ch ? static_cast<int>(hit - c_str()) : -1;
}

int CString::ReverseFind(char ch) const {
    const char* hit = strrchr(c_str(), ch);
    return hit && ch ? static_cast<int>(hit - c_str()) : -1;
}

CString CString::Left(int count) const {
    int length = GetLength();
    if (count < 0)
        count = 0;
    return CString(c_str(), count < length ? count : length);
}

// A negative count, the default, means everything from first on. For "abcdef", Mid(4, 5) would
// reach 9, past the length 6, so count becomes 2 and the result is "ef".
CString CString::Mid(int first, int count) const {
    int length = GetLength();
    if (first < 0)
        first = 0;
    if (first >= length)
        return CString();
    if (count < 0 || first + count > length)
        count = length - first;
    return CString(c_str() + first, count);
}

CString CString::Right(int count) const {
    int length = GetLength();
    if (count < 0)
        count = 0;
    if (count > length)
        count = length;
    // For "abcdef" and a count of 2 the copy starts at 6 - 2 = 4 and gives "ef"; a count above the
    // length gives the whole string.
    return CString(c_str() + length - count, count);
}

// Searches from left to right and goes on behind each hit, so inserted text is not searched again:
// replacing "aa" by "b" in "aaa" gives "ba" and returns 1. A null `to` removes the hits. Without a
// hit the string keeps its buffer.
int CString::Replace(const char* from, const char* to) {
    if (!from || !*from)
        return 0;
    int fromLength = static_cast<int>(strlen(from));
    CString result;
    int count = 0;
    const char* rest = c_str();
    while (const char* hit = strstr(rest, from)) {
        result.Append(rest, static_cast<int>(hit - rest));
        result += to;
        rest = hit + fromLength;
        ++count;
    }
    if (count) {
        result += rest;
        *this = static_cast<CString&&>(result);
    }
    return count;
}

bool CString::ReplaceFirst(const char* from, const char* to) {
    int at = from && *from ? Find(from) : -1;
    if (at < 0)
        return false;
    *this = Left(at) + to + Mid(at + static_cast<int>(strlen(from)));
    return true;
}

void CString::MakeUpper() {
    // The cast to unsigned char is needed because toupper accepts no negative values other than
    // EOF, and 8-bit characters are negative where char is signed.
    for (char* p = m_pchData; p && *p; ++p)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
}

void CString::MakeLower() {
    for (char* p = m_pchData; p && *p; ++p)
        *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
}

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void CString::TrimLeft() {
    const char* p = c_str();
    while (IsBlank(*p))
        ++p;
    // p points into this string's buffer, so the rest is copied to a temporary before the
    // assignment frees that buffer.
    if (p != c_str())
        *this = CString(p);
}

void CString::TrimRight() {
    int length = GetLength();
    // An empty string has length 0, so the null pointer is not read.
    while (length > 0 && IsBlank(m_pchData[length - 1]))
        --length;
    if (length != GetLength())
        *this = Left(length);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    // Measuring uses up an argument list, and the list is needed a second time for the writing, so
    // the first pass works on a copy.
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        Empty();
        return;
    }
    char* data = static_cast<char*>(malloc(length + 1));
    if (!data)
        abort();
    vsnprintf(data, length + 1, format, args);
    // Freed only after the formatting, because an argument may be this string's own text, as in
    // s.Format("%s!", s.c_str()).
    free(m_pchData);
    m_pchData = data;
}

char* CString::GetBuffer(int minLength) {
    int old = GetLength();
    int size = (minLength > old ? minLength : old) + 1;
    char* data = static_cast<char*>(realloc(m_pchData, size));
    if (!data)
        abort();
    // A string that was empty gets fresh memory with undefined content; the terminator makes it
    // read as empty until the caller writes. Existing text is kept.
    data[old] = '\0';
    m_pchData = data;
    return data;
}

// The caller must have left a terminator in the buffer. Spare room is given back, and a buffer
// with no text is freed, so that empty again means a null pointer.
void CString::ReleaseBuffer() {
    if (m_pchData && !*m_pchData)
        Empty();
    else if (m_pchData)
        m_pchData = static_cast<char*>(realloc(m_pchData, strlen(m_pchData) + 1));
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }

#pragma once

#include <cstdarg>

#include "platform/base/Utils/qeArray.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The wide string value of the whole system. It owns one plain heap buffer
// and nothing points into the object itself, so the containers may move it by
// copying its bytes.
class qeString
{
public:
    qeString();
    qeString(const wchar_t* text);
    qeString(const qeString& other);
    qeString(qeString&& other) noexcept;
    qeString(wchar_t ch, int count);
    ~qeString();

    qeString& operator=(const qeString& other);
    qeString& operator=(qeString&& other) noexcept;
    qeString& operator=(const wchar_t* text);

    qeString& operator+=(const qeString& other);
    qeString& operator+=(const wchar_t* text);
    qeString& operator+=(wchar_t ch);

    operator const wchar_t*() const;

    // printf-style: %s takes a wide string, %hs a narrow one, %c a wide
    // character, %I64d (and u, x) a 64-bit integer. Any length of output.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    bool IsEmpty() const;
    void Empty();
    qeString& MakeLower();
    int GetLength() const;
    wchar_t GetAt(int index) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    // Each returns the new length.
    int Delete(int index, int count = 1);
    // Each acts on every occurrence and returns how many there were.
    int Remove(wchar_t ch);
    int Replace(wchar_t oldChar, wchar_t newChar);
    int Replace(const wchar_t* oldText, const wchar_t* newText);

private:
    void Assign(const wchar_t* text, int length);
    void Append(const wchar_t* text, int length);
    void Reserve(int length);

    wchar_t* m_data; // null while the string has never held text
    int m_length;
    int m_capacity;
};

qeString operator+(const qeString& left, const qeString& right);
qeString operator+(const qeString& left, const wchar_t* right);
qeString operator+(const wchar_t* left, const qeString& right);
qeString operator+(const qeString& left, wchar_t right);

bool operator==(const qeString& left, const qeString& right);
bool operator==(const qeString& left, const wchar_t* right);

// The containers' element functions and key hash for strings. A
// specialisation takes its visibility from the template, so it is marked.
template <>
__attribute__((visibility("default"))) void ConstructElements<qeString>(qeString* elements, int count);
template <>
__attribute__((visibility("default"))) void DestructElements<qeString>(qeString* elements, int count);
template <>
__attribute__((visibility("default"))) void CopyElements<qeString>(qeString* destination, const qeString* source,
                                                                   int count);

unsigned int HashKey(const wchar_t* key);
}
#pragma GCC visibility pop

/*
 * A growable wide-character string that keeps its length and capacity beside a heap buffer of
 * capacity plus one characters, kept zero-terminated. A null buffer stands for the empty string
 * and reads as a shared static empty text, so a moved-from or emptied string is still usable.
 * Copies and concatenations funnel into Assign or Append, which handle growth and text lying in
 * the string's own buffer. Format rewrites its format string for glibc's wide printf and retries
 * with larger buffers until the text fits. The element helpers at the end let array templates
 * construct, destroy and copy strings.
 */
#include "platform/Utils/qeString.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace QuorrelGames
{
namespace
{
const wchar_t g_empty[1] = {0};

int TextLength(const wchar_t* text)
{
    // A null text counts as length 0, so callers treat null like an empty text.
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

// Rewrites a format string of the system's printf dialect into glibc's wide
// printf dialect, where %s and %c are narrow unless marked with l.
std::wstring TranslateFormat(const wchar_t* format)
{
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p)
    {
        // Each character is copied through; after a percent sign, flags, width and precision pass
        // unchanged while length modifiers are collected to be rewritten with the conversion.
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
        {
            out += L'%';
            continue;
        }
        while (*p && std::wcschr(L"-+ #0", *p))
            out += *p++;
        while (*p && (std::iswdigit(*p) || *p == L'*' || *p == L'.'))
            out += *p++;
        std::wstring length;
        for (;;)
        {
            // I64 becomes ll and I32 is dropped, so %I64d turns into %lld and %I32u into %u.
            if (std::wcsncmp(p, L"I64", 3) == 0)
            {
                length += L"ll";
                p += 3;
            }
            else if (std::wcsncmp(p, L"I32", 3) == 0)
                p += 3;
            else if (*p && std::wcschr(L"hlLqjzt", *p))
                length += *p++;
            else
                break;
        }
        const wchar_t conversion = *p;
        // Any length other than h is dropped for strings and characters. Example: %s and %ls both
        // become %ls, and %hs becomes %s.
        if (conversion == L's' || conversion == L'c')
        {
            // Wide unless asked for narrow with h.
            out += length == L"h" ? L"" : L"l";
            out += conversion;
        }
        else if (conversion == L'S' || conversion == L'C')
            out += static_cast<wchar_t>(std::towlower(conversion));
        else if (conversion)
        {
            out += length;
            out += conversion;
        }
        // A format ending in a lone percent sign stops here, the sign already copied; without the
        // break the loop would step past the terminator.
        if (!conversion)
            break;
    }
    return out;
}
}

qeString::qeString() : m_pData(nullptr), m_nLength(0), m_nCapacity(0) {}

qeString::qeString(const wchar_t* text) : qeString()
{
    Assign(text, TextLength(text));
}

qeString::qeString(const qeString& other) : qeString()
{
    Assign(other.m_pData, other.m_nLength);
}

qeString::qeString(qeString&& other) noexcept
    : m_pData(other.m_pData), m_nLength(other.m_nLength), m_nCapacity(other.m_nCapacity)
{
    // The source keeps a null buffer, which still reads as an empty string.
    other.m_pData = nullptr;
    other.m_nLength = other.m_nCapacity = 0;
}

qeString::qeString(wchar_t ch, int count) : qeString()
{
    // A count of zero or less leaves the string empty with no buffer.
    if (count <= 0)
        return;
    Reserve(count);
    for (int i = 0; i < count; ++i)
        m_pData[i] = ch;
    m_pData[count] = 0;
    m_nLength = count;
}

qeString::~qeString()
{
    delete[] m_pData;
}

qeString& qeString::operator=(const qeString& other)
{
    if (this != &other)
        Assign(other.m_pData, other.m_nLength);
    return *this;
}

qeString& qeString::operator=(qeString&& other) noexcept
{
    if (this != &other)
    {
        delete[] m_pData;
        m_pData = other.m_pData;
        m_nLength = other.m_nLength;
        m_nCapacity = other.m_nCapacity;
        other.m_pData = nullptr;
        other.m_nLength = other.m_nCapacity = 0;
    }
    return *this;
}

qeString& qeString::operator=(const wchar_t* text)
{
    Assign(text, TextLength(text));
    return *this;
}

qeString& qeString::operator+=(const qeString& other)
{
    Append(other.m_pData, other.m_nLength);
    return *this;
}

qeString& qeString::operator+=(const wchar_t* text)
{
    Append(text, TextLength(text));
    return *this;
}

qeString& qeString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

qeString::operator const wchar_t*() const
{
    return m_pData ? m_pData : g_empty;
}

void qeString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void qeString::FormatV(const wchar_t* format, va_list args)
{
    // A null format empties the string.
    if (!format)
    {
        Empty();
        return;
    }
    const std::wstring translated = TranslateFormat(format);
    // vswprintf cannot report the length it needs, so the buffer doubles until
    // the text fits; a conversion that fails outright stops the growth.
    std::vector<wchar_t> buffer(256);
    for (;;)
    {
        va_list copy;
        va_copy(copy, args);
        // vswprintf returns a negative count when the text does not fit, so success means the
        // whole text is in the buffer; each attempt gets its own copy of args because formatting
        // consumes the list.
        const int written = std::vswprintf(buffer.data(), buffer.size(), translated.c_str(), copy);
        va_end(copy);
        if (written >= 0)
        {
            Assign(buffer.data(), written);
            return;
        }
        // After doubling from 256 up to 2^24 characters, about 16 million, the string gives up and
        // ends empty.
        if (buffer.size() >= (1u << 24))
        {
            Empty();
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int qeString::Compare(const wchar_t* text) const
{
    // A null text compares as empty; the sign follows wcscmp.
    return std::wcscmp(*this, text ? text : g_empty);
}

int qeString::CompareNoCase(const wchar_t* text) const
{
    const wchar_t* a = *this;
    const wchar_t* b = text ? text : g_empty;
    for (;; ++a, ++b)
    {
        // Characters are folded one at a time with towlower and the result is only -1, 0 or 1.
        // Example: "Abc" against "abd" gives -1 at the third character.
        const wint_t ca = std::towlower(*a);
        const wint_t cb = std::towlower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

bool qeString::IsEmpty() const
{
    return m_nLength == 0;
}

void qeString::Empty()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nLength = m_nCapacity = 0;
}

qeString& qeString::MakeLower()
{
    for (int i = 0; i < m_nLength; ++i)
        m_pData[i] = static_cast<wchar_t>(std::towlower(m_pData[i]));
    return *this;
}

int qeString::GetLength() const
{
    return m_nLength;
}

wchar_t qeString::GetAt(int index) const
{
    return m_pData[index];
}

int qeString::Find(wchar_t ch, int start) const
{
    // A start at or past the end, including any start on an empty string, finds nothing.
    if (start < 0 || start >= m_nLength)
        return -1;
    const wchar_t* found = std::wcschr(m_pData + start, ch);
    // Searching for the zero character would match the terminator, so it is reported as not found.
    return found && ch ? static_cast<int>(found - m_pData) : -1;
}

int qeString::Find(const wchar_t* text, int start) const
{
    // A start equal to the length searches the empty tail, where only an empty text is found.
    if (!text || start < 0 || start > m_nLength)
        return -1;
    const wchar_t* found = std::wcsstr(static_cast<const wchar_t*>(*this) + start, text);
    return found ? static_cast<int>(found - static_cast<const wchar_t*>(*this)) : -1;
}

int qeString::ReverseFind(wchar_t ch) const
{
    for (int i = m_nLength - 1; i >= 0; --i)
        if (m_pData[i] == ch)
            return i;
    return -1;
}

int qeString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // A negative index counts as 0 and a count past the end is cut to the tail; the +1 moves the
    // terminator too. Example: "abcdef" with Delete(2, 10) cuts the count to 4 and leaves "ab".
    if (count > 0 && index < m_nLength)
    {
        if (count > m_nLength - index)
            count = m_nLength - index;
        std::wmemmove(m_pData + index, m_pData + index + count, m_nLength - index - count + 1);
        m_nLength -= count;
    }
    return m_nLength;
}

int qeString::Remove(wchar_t ch)
{
    int kept = 0;
    // Kept characters slide down in place. Example: Remove('-') on "a-b-c" leaves "abc" and
    // returns 2.
    for (int i = 0; i < m_nLength; ++i)
        if (m_pData[i] != ch)
            m_pData[kept++] = m_pData[i];
    const int removed = m_nLength - kept;
    m_nLength = kept;
    if (m_pData)
        m_pData[kept] = 0;
    return removed;
}

int qeString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (int i = 0; i < m_nLength; ++i)
        if (m_pData[i] == oldChar)
        {
            m_pData[i] = newChar;
            ++count;
        }
    return count;
}

int qeString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    const int oldLength = TextLength(oldText);
    if (oldLength == 0 || m_nLength == 0)
        return 0;
    const int newLength = TextLength(newText);
    std::wstring result;
    int count = 0;
    const wchar_t* p = m_pData;
    // Matches are found left to right without overlap: replacing "aa" with "b" in "aaa" gives "ba"
    // and a count of 1. A null newText inserts nothing.
    while (const wchar_t* found = std::wcsstr(p, oldText))
    {
        result.append(p, found - p);
        result.append(newText ? newText : g_empty, newLength);
        p = found + oldLength;
        ++count;
    }
    // The string is only rewritten when something matched.
    if (count)
    {
        result.append(p);
        Assign(result.c_str(), static_cast<int>(result.size()));
    }
    return count;
}

void qeString::Assign(const wchar_t* text, int length)
{
    // Clearing keeps the buffer for reuse.
    if (length == 0)
    {
        if (m_pData)
            m_pData[0] = 0;
        m_nLength = 0;
        return;
    }
    // The text may lie inside this string's own buffer.
    if (length > m_nCapacity)
    {
        wchar_t* data = new wchar_t[length + 1];
        std::wmemcpy(data, text, length);
        delete[] m_pData;
        m_pData = data;
        m_nCapacity = length;
    }
    else
        std::wmemmove(m_pData, text, length);
    m_pData[length] = 0;
    m_nLength = length;
}

void qeString::Append(const wchar_t* text, int length)
{
    if (length <= 0)
        return;
    if (m_nLength + length > m_nCapacity)
    {
        // Capacity at least doubles so repeated appends rarely reallocate. Example: capacity 10
        // holding 8, appending 5, needs 13 and gets 20.
        const int capacity = m_nLength + length > m_nCapacity * 2 ? m_nLength + length : m_nCapacity * 2;
        wchar_t* data = new wchar_t[capacity + 1];
        if (m_pData)
            std::wmemcpy(data, m_pData, m_nLength);
        // The new text is copied before the old buffer is freed, so appending a string to itself
        // works.
        std::wmemcpy(data + m_nLength, text, length);
        delete[] m_pData;
        m_pData = data;
        m_nCapacity = capacity;
    }
    else
        std::wmemmove(m_pData + m_nLength, text, length);
    m_nLength += length;
    m_pData[m_nLength] = 0;
}

void qeString::Reserve(int length)
{
    if (length <= m_nCapacity)
        return;
    wchar_t* data = new wchar_t[length + 1];
    if (m_pData)
        std::wmemcpy(data, m_pData, m_nLength + 1);
    else
        data[0] = 0;
    delete[] m_pData;
    m_pData = data;
    m_nCapacity = length;
}

qeString operator+(const qeString& left, const qeString& right)
{
    qeString result(left);
    result += right;
    return result;
}

qeString operator+(const qeString& left, const wchar_t* right)
{
    qeString result(left);
    result += right;
    return result;
}

qeString operator+(const wchar_t* left, const qeString& right)
{
    qeString result(left);
    result += right;
    return result;
}

qeString operator+(const qeString& left, wchar_t right)
{
    qeString result(left);
    result += right;
    return result;
}

bool operator==(const qeString& left, const qeString& right)
{
    // Goes through Compare, so a null text equals an empty string.
    return left.Compare(right) == 0;
}

bool operator==(const qeString& left, const wchar_t* right)
{
    return left.Compare(right) == 0;
}

template <>
void ConstructElements<qeString>(qeString* elements, int count)
{
    // The raw memory is zeroed and then each element is constructed in place as an empty string.
    std::memset(static_cast<void*>(elements), 0, count * sizeof(qeString));
    for (int i = 0; i < count; ++i)
        ::new (static_cast<void*>(elements + i)) qeString;
}

template <>
void DestructElements<qeString>(qeString* elements, int count)
{
    for (int i = 0; i < count; ++i)
        elements[i].~qeString();
}

template <>
void CopyElements<qeString>(qeString* destination, const qeString* source, int count)
{
    // Copy assignment is used, so the destination elements must already be constructed.
    for (int i = 0; i < count; ++i)
        destination[i] = source[i];
}

unsigned int HashKey(const wchar_t* key)
{
    // The classic multiply-by-33 string hash: cheap and deterministic.
    unsigned int hash = 0;
    // Example: "ab" gives 97, then 97 * 33 + 98 = 3299; a null or empty key gives 0.
    for (; key && *key; ++key)
        hash = (hash << 5) + hash + static_cast<unsigned int>(*key);
    return hash;
}
}

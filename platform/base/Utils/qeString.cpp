/*
 * Implements qeString, a growable wide string whose buffer holds m_capacity characters plus a
 * terminator, or is absent until text first arrives. Constructors, assignments and concatenation
 * all funnel into Assign and Append. These grow the buffer, tolerate text that lies inside it, and
 * keep the terminator after m_length characters. The conversion to const wchar_t* stands in an
 * empty text for a missing buffer, so comparing and searching never need to test for null. Format
 * first rewrites its format into glibc's wide printf dialect, then calls vswprintf.
 */
#include "platform/base/Utils/qeString.h"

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
// Shared terminator-only text returned wherever a string or an argument has no buffer.
const wchar_t EMPTY_TEXT[1] = {0};

int TextLength(const wchar_t* text)
{
    // A null pointer counts as length 0, so constructing or assigning from null yields an empty
    // string.
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

// Rewrites a format string of the system's printf dialect into glibc's wide
// printf dialect, where %s and %c are narrow unless marked with l.
std::wstring TranslateFormat(const wchar_t* format)
{
    std::wstring out;
    // Room for the format and a few lengths it gains: one allocation.
    out.reserve(std::wcslen(format) + 8);
    for (const wchar_t* p = format; *p; ++p)
    {
        out += *p;
        if (*p != L'%')
            continue;
        // p now rests on the character after the percent sign, which may be the terminator when
        // the format ends in a lone percent.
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
            // I64 becomes ll and I32 is dropped, so "%I64d" comes out as "%lld" and "%I32d" as
            // "%d".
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
        // A zero here means the format ended inside a conversion; nothing more is written for it.
        const wchar_t conversion = *p;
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
        // Leaving on the terminator keeps the loop's ++p from stepping past the end of the format.
        if (!conversion)
            break;
    }
    return out;
}
}

qeString::qeString() : m_data(nullptr), m_length(0), m_capacity(0) {}

qeString::qeString(const wchar_t* text) : qeString()
{
    Assign(text, TextLength(text));
}

qeString::qeString(const qeString& other) : qeString()
{
    Assign(other.m_data, other.m_length);
}

// The source is left with no buffer, the same state as a default-constructed string.
qeString::qeString(qeString&& other) noexcept
    : m_data(other.m_data), m_length(other.m_length), m_capacity(other.m_capacity)
{
    other.m_data = nullptr;
    other.m_length = other.m_capacity = 0;
}

qeString::qeString(wchar_t ch, int count) : qeString()
{
    if (count <= 0)
        return;
    // Reserve allocates count + 1 characters, so the terminator written after the loop stays in
    // bounds.
    Reserve(count);
    for (int i = 0; i < count; ++i)
        m_data[i] = ch;
    m_data[count] = 0;
    m_length = count;
}

qeString::~qeString()
{
    delete[] m_data;
}

qeString& qeString::operator=(const qeString& other)
{
    if (this != &other)
        Assign(other.m_data, other.m_length);
    return *this;
}

qeString& qeString::operator=(qeString&& other) noexcept
{
    if (this != &other)
    {
        // The old buffer is freed before this string takes over the other's; the self check keeps
        // it from freeing what it is about to take.
        delete[] m_data;
        m_data = other.m_data;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_data = nullptr;
        other.m_length = other.m_capacity = 0;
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
    Append(other.m_data, other.m_length);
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
    return m_data ? m_data : EMPTY_TEXT;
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
    if (!format)
    {
        Empty();
        return;
    }
    const std::wstring translated = TranslateFormat(format);
    // Most texts fit a buffer on the stack: no allocation for it.
    wchar_t local[256];
    {
        // vswprintf consumes the list it is given, so each attempt works on a fresh copy and args
        // stays intact for a retry.
        va_list copy;
        va_copy(copy, args);
        const int written = std::vswprintf(local, sizeof local / sizeof local[0], translated.c_str(), copy);
        va_end(copy);
        // vswprintf returns a negative value when the text does not fit, so only a non-negative
        // count is kept.
        if (written >= 0)
        {
            Assign(local, written);
            return;
        }
    }
    // vswprintf cannot report the length it needs, so the buffer doubles until
    // the text fits; a conversion that fails outright stops the growth.
    std::vector<wchar_t> buffer(512);
    for (;;)
    {
        va_list copy;
        va_copy(copy, args);
        const int written = std::vswprintf(buffer.data(), buffer.size(), translated.c_str(), copy);
        va_end(copy);
        if (written >= 0)
        {
            Assign(buffer.data(), written);
            return;
        }
        // Growth stops once the buffer reaches 2^24 characters: 512 doubles 15 times to reach it,
        // and the string is then emptied.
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
    return std::wcscmp(*this, text ? text : EMPTY_TEXT);
}

int qeString::CompareNoCase(const wchar_t* text) const
{
    const wchar_t* a = *this;
    const wchar_t* b = text ? text : EMPTY_TEXT;
    for (;; ++a, ++b)
    {
        const wint_t ca = std::towlower(*a);
        const wint_t cb = std::towlower(*b);
        // Characters are compared after towlower, and the result is always -1, 0 or 1, never their
        // difference.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

bool qeString::IsEmpty() const
{
    return m_length == 0;
}

void qeString::Empty()
{
    delete[] m_data;
    m_data = nullptr;
    m_length = m_capacity = 0;
}

qeString& qeString::MakeLower()
{
    for (int i = 0; i < m_length; ++i)
        m_data[i] = static_cast<wchar_t>(std::towlower(m_data[i]));
    return *this;
}

int qeString::GetLength() const
{
    return m_length;
}

wchar_t qeString::GetAt(int index) const
{
    // The index is not checked: it must lie in [0, GetLength()), and the string must have a
    // buffer.
    return m_data[index];
}

int qeString::Find(wchar_t ch, int start) const
{
    // Unlike the text search below, a start equal to the length is refused.
    if (start < 0 || start >= m_length)
        return -1;
    const wchar_t* found = std::wcschr(m_data + start, ch);
    // wcschr finds the terminator when ch is 0, so a search for 0 reports -1.
    return found && ch ? static_cast<int>(found - m_data) : -1;
}

int qeString::Find(const wchar_t* text, int start) const
{
    if (!text || start < 0 || start > m_length)
        return -1;
    // The converted pointer lets a string with no buffer be searched; empty text matches at start,
    // even at the end.
    const wchar_t* found = std::wcsstr(static_cast<const wchar_t*>(*this) + start, text);
    return found ? static_cast<int>(found - static_cast<const wchar_t*>(*this)) : -1;
}

int qeString::ReverseFind(wchar_t ch) const
{
    for (int i = m_length - 1; i >= 0; --i)
        if (m_data[i] == ch)
            return i;
    return -1;
}

int qeString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < m_length)
    {
        if (count > m_length - index)
            count = m_length - index;
        // The tail is moved together with its terminator: "abcde" with Delete(1, 2) moves 5-1-2+1
        // = 3 characters, "de" and the terminator, giving "ade".
        std::wmemmove(m_data + index, m_data + index + count, m_length - index - count + 1);
        m_length -= count;
    }
    return m_length;
}

int qeString::Remove(wchar_t ch)
{
    int kept = 0;
    for (int i = 0; i < m_length; ++i)
        if (m_data[i] != ch)
            m_data[kept++] = m_data[i];
    const int removed = m_length - kept;
    // Removal compacts in place; the capacity stays as it was.
    m_length = kept;
    if (m_data)
        m_data[kept] = 0;
    return removed;
}

int qeString::Replace(wchar_t oldChar, wchar_t newChar)
{
    int count = 0;
    for (int i = 0; i < m_length; ++i)
        if (m_data[i] == oldChar)
        {
            m_data[i] = newChar;
            ++count;
        }
    return count;
}

int qeString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    const int oldLength = TextLength(oldText);
    // Empty old text would match at every position, so it is refused.
    if (oldLength == 0 || m_length == 0)
        return 0;
    const int newLength = TextLength(newText);
    std::wstring result;
    int count = 0;
    const wchar_t* p = m_data;
    // Each search resumes after the previous match, so inserted text is never searched again;
    // "aaa" with "aa" replaced gives one match.
    while (const wchar_t* found = std::wcsstr(p, oldText))
    {
        result.append(p, found - p);
        result.append(newText ? newText : EMPTY_TEXT, newLength);
        p = found + oldLength;
        ++count;
    }
    // The buffer is rebuilt only when something matched.
    if (count)
    {
        result.append(p);
        Assign(result.c_str(), static_cast<int>(result.size()));
    }
    return count;
}

void qeString::Assign(const wchar_t* text, int length)
{
    if (length == 0)
    {
        // Emptying by assignment keeps the buffer and its capacity for later text.
        if (m_data)
            m_data[0] = 0;
        m_length = 0;
        return;
    }
    // The text may lie inside this string's own buffer.
    if (length > m_capacity)
    {
        // The text is copied before the old buffer is deleted, so text taken from this string's
        // own buffer is still readable.
        wchar_t* data = new wchar_t[length + 1];
        std::wmemcpy(data, text, length);
        delete[] m_data;
        m_data = data;
        m_capacity = length;
    }
    else
        std::wmemmove(m_data, text, length);
    m_data[length] = 0;
    m_length = length;
}

void qeString::Append(const wchar_t* text, int length)
{
    if (length <= 0)
        return;
    if (m_length + length > m_capacity)
    {
        // The capacity at least doubles: at capacity 10 and length 10, appending 3 gives 20, while
        // appending 15 gives exactly 25.
        const int capacity = m_length + length > m_capacity * 2 ? m_length + length : m_capacity * 2;
        wchar_t* data = new wchar_t[capacity + 1];
        if (m_data)
            std::wmemcpy(data, m_data, m_length);
        // Copying before the delete lets s += s read its own old buffer safely.
        std::wmemcpy(data + m_length, text, length);
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
    }
    else
        std::wmemmove(m_data + m_length, text, length);
    m_length += length;
    m_data[m_length] = 0;
}

void qeString::Reserve(int length)
{
    if (length <= m_capacity)
        return;
    wchar_t* data = new wchar_t[length + 1];
    // The copy includes the terminator, so the reserved string still reads as the same text.
    if (m_data)
        std::wmemcpy(data, m_data, m_length + 1);
    else
        data[0] = 0;
    delete[] m_data;
    m_data = data;
    m_capacity = length;
}

qeString operator+(const qeString& left, const qeString& right)
{
    // Each operator+ copies the left side, then appends the right side to that copy.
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
    return left.Compare(right) == 0;
}

bool operator==(const qeString& left, const wchar_t* right)
{
    return left.Compare(right) == 0;
}

template <>
void ConstructElements<qeString>(qeString* elements, int count)
{
    // The raw storage is zeroed, then each element is default-constructed in place without a
    // buffer.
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
    // This uses copy assignment, so the destination elements must already be constructed.
    for (int i = 0; i < count; ++i)
        destination[i] = source[i];
}

unsigned int HashKey(const wchar_t* key)
{
    // The classic multiply-by-33 string hash: cheap and deterministic.
    unsigned int hash = 0;
    for (; key && *key; ++key)
        hash = (hash << 5) + hash + static_cast<unsigned int>(*key);
    return hash;
}
}

// qeString::Format with formats and arguments drawn from the input: literal
// text and the directives the system uses (flags, width, precision, %s, %c,
// whole numbers, %I64d, floating point, %%). A whole format must give exactly
// the texts its pieces give one by one, however long the output grows.

#include <cstring>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "platform/base/Utils/qeString.h"

using QuorrelGames::qeString;

namespace
{
class CInput
{
public:
    CInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_size == 0; }
    uint8_t Byte()
    {
        if (!m_size)
            return 0;
        --m_size;
        return *m_data++;
    }
    template <class T>
    T Value()
    {
        T value{};
        const size_t count = m_size < sizeof(T) ? m_size : sizeof(T);
        std::memcpy(&value, m_data, count);
        m_data += count;
        m_size -= count;
        return value;
    }
    // Up to length bytes as wide text; a NUL, which would end the text
    // early, stands as a blank.
    std::wstring Text(size_t length)
    {
        std::wstring text;
        for (size_t i = 0; i < length && m_size; ++i)
        {
            const uint8_t byte = Byte();
            text += byte ? static_cast<wchar_t>(byte) : L' ';
        }
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Flags, a width and a precision of the input's choosing; widths stay below
// 100000 so that a run keeps its memory.
std::wstring Spec(CInput& input, bool precision)
{
    static const wchar_t FLAGS[] = L"-+ #0";
    std::wstring spec = L"%";
    const uint8_t flags = input.Byte();
    for (int i = 0; i < 5; ++i)
        if (flags & (1 << i))
            spec += FLAGS[i];
    const uint8_t sizes = input.Byte();
    if (sizes & 1)
        spec += std::to_wstring(input.Value<uint16_t>() % 100000);
    if (precision && (sizes & 2))
        spec += L"." + std::to_wstring(input.Value<uint16_t>() % 1000);
    return spec;
}

qeString One(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    qeString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CInput input(data, size);
    // Five directives, one of each kind, with literal text around them.
    std::wstring literal[6];
    for (std::wstring& text : literal)
    {
        text = input.Text(input.Byte() % 32);
        // A '%' in the literal text stands for itself.
        for (size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 2))
            text.insert(at, 1, L'%');
    }
    const std::wstring string = input.Text(input.Byte());
    // A NUL character would end the text where the whole and its pieces differ.
    const wchar_t character = static_cast<wchar_t>(input.Value<uint16_t>() | 0x20);
    const int number = input.Value<int>();
    const long long wide = input.Value<long long>();
    const double real = input.Value<double>();

    static const wchar_t* const INTEGERS[] = {L"d", L"i", L"u", L"x", L"X", L"o"};
    static const wchar_t* const WIDE_INTEGERS[] = {L"I64d", L"I64u", L"I64x", L"lld"};
    static const wchar_t* const REALS[] = {L"f", L"e", L"g", L"E", L"G", L"a"};
    const std::wstring directives[5] = {
        Spec(input, true) + L"s",
        Spec(input, false) + L"c",
        Spec(input, true) + INTEGERS[input.Byte() % 6],
        Spec(input, true) + WIDE_INTEGERS[input.Byte() % 4],
        Spec(input, true) + REALS[input.Byte() % 6],
    };

    std::wstring format = literal[0];
    for (int i = 0; i < 5; ++i)
        format += directives[i] + literal[i + 1];
    qeString whole;
    whole.Format(format.c_str(), string.c_str(), character, number, wide, real);

    std::wstring expected = static_cast<const wchar_t*>(One(literal[0].c_str()));
    const qeString pieces[5] = {One(directives[0].c_str(), string.c_str()), One(directives[1].c_str(), character),
                                One(directives[2].c_str(), number), One(directives[3].c_str(), wide),
                                One(directives[4].c_str(), real)};
    for (int i = 0; i < 5; ++i)
    {
        expected += static_cast<const wchar_t*>(pieces[i]);
        expected += static_cast<const wchar_t*>(One(literal[i + 1].c_str()));
    }
    if (expected != static_cast<const wchar_t*>(whole) || whole.GetLength() != static_cast<int>(expected.size()))
        FuzzSupport::Fail("a format gives other text than its pieces", std::to_string(expected.size()));
    return 0;
}

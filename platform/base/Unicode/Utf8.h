#pragma once
// UTF-8 <-> wide text, shared by the platform layers that meet 8-bit text
// (files, Lua, the sound kit, the terminal). Malformed bytes become U+FFFD:
// overlong forms, surrogates, values beyond U+10FFFF and sequences cut short
// are malformed, so no text decodes to a character its bytes do not spell.

#include <cstddef>
#include <string>

namespace Unicode
{
const char32_t REPLACEMENT = 0xFFFD;

// Reads one character from at most available bytes of text (which holds at
// least one) into c and the bytes it takes into used; false for a malformed
// sequence, which gives the replacement character and uses its longest start
// that could have been valid, at least one byte.
inline bool DecodeUtf8(const char* text, std::size_t available, char32_t& c, std::size_t& used)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    c = REPLACEMENT;
    used = 1;
    if (lead < 0x80)
    {
        c = lead;
        return true;
    }
    int extra = 0;
    // The second byte's range rules out overlong forms, surrogates and
    // values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        extra = 2;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        extra = 3;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return false;
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = static_cast<std::size_t>(i) < available ? p[i] : 0;
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
        {
            used = i;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    c = value;
    used = extra + 1;
    return true;
}

// Whether length bytes of text are well-formed UTF-8; when not, offset (if
// given) receives the position of the first malformed sequence.
inline bool IsUtf8(const char* text, std::size_t length, std::size_t* offset = nullptr)
{
    std::size_t at = 0;
    while (at < length)
    {
        char32_t c = 0;
        std::size_t used = 0;
        if (!DecodeUtf8(text + at, length - at, c, used))
        {
            if (offset)
                *offset = at;
            return false;
        }
        at += used;
    }
    return true;
}

inline std::string ToUtf8(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
    {
        char32_t c = static_cast<char32_t>(*text);
        // A lone surrogate or a value past the last code point has no UTF-8 form.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = REPLACEMENT;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::wstring FromUtf8(const char* text)
{
    std::wstring out;
    if (!text)
        return out;
    // The terminating NUL is no continuation byte: a sequence cut short by
    // it ends there.
    for (const char* p = text; *p;)
    {
        char32_t c = 0;
        std::size_t used = 0;
        DecodeUtf8(p, static_cast<std::size_t>(-1), c, used);
        out += static_cast<wchar_t>(c);
        p += used;
    }
    return out;
}
}

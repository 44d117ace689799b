/*
 * Header-only conversions between wide strings and UTF-8 that treat each wchar_t as one code
 * point. ToUtf8 picks a 1- to 4-byte form by the value's size. FromUtf8 reads the lead byte's bit
 * pattern to learn how many continuation bytes follow. A null pointer gives an empty string.
 */
#pragma once
// UTF-8 <-> wide text, shared by the platform layers that meet 8-bit text
// (files, Lua, the sound kit, the terminal). Malformed bytes become U+FFFD.

#include <string>

namespace Unicode
{
inline std::string ToUtf8(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
    {
        char32_t c = static_cast<char32_t>(*text);
        // Values above the Unicode range are replaced by U+FFFD before they are encoded.
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            // U+00E9, for example, becomes 0xC3 0xA9: 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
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
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (p && *p)
    {
        const unsigned char lead = *p;
        // extra is the number of continuation bytes: 110xxxxx gives 1, 1110xxxx gives 2 and
        // 11110xxx gives 3; a stray continuation byte, or 0xF8 and above, gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0)
        {
            out += wchar_t(0xFFFD);
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for a two-byte form, 0x0F for three
        // bytes and 0x07 for four.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        int i = 1;
        for (; i <= extra; ++i)
        {
            // The terminating zero fails this test too, so a cut-off sequence stops here and never
            // reads past the end.
            if ((p[i] & 0xC0) != 0x80)
                break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (i <= extra)
        {
            out += wchar_t(0xFFFD);
            // Skips the lead and the valid continuation bytes only; the offending byte is read
            // again as a new lead.
            p += i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        p += extra + 1;
    }
    return out;
}
}

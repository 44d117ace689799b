/*
 * Reads a font name's style and size from its spelling: a case-insensitive search for marker
 * words, and the number at its end.
 */
#include "platform/outside/Renderer/CFontName.h"

#include <cwctype>
#include <string>

bool CFontName::IsBold(const wchar_t* font)
{
    std::wstring lower = font ? font : L"";
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    return lower.find(L"heading") != std::wstring::npos || lower.find(L"title") != std::wstring::npos ||
           lower.find(L"bold") != std::wstring::npos;
}

int CFontName::SizeOf(const wchar_t* font)
{
    const std::wstring name = font ? font : L"";
    // Walks back over trailing digits: "Title24" stops at index 5, and the loop below reads 24.
    size_t start = name.size();
    while (start > 0 && std::iswdigit(name[start - 1]))
        --start;
    int size = 0;
    // Stops taking digits once size reaches 1000, so a long run cannot overflow: "Title12345"
    // gives 1234.
    for (size_t i = start; i < name.size() && size < 1000; ++i)
        size = size * 10 + (name[i] - L'0');
    return size;
}

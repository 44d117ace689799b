/*
 * These helpers wrap wcstol for settings text and clamp its long result to int. ReadTextNumber
 * also uses the end pointer to tell a missing number from a written zero.
 */
#include "Games/Wobbleton/core/TextNumbers.h"

#include <climits>
#include <cwchar>

#include "platform/base/Utils/CStringTokenizer.h"

namespace
{
int Clamp(long value)
{
    // This matters where long is wider than int: 5000000000 becomes INT_MAX.
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}
}

int TextToInt(const wchar_t* text)
{
    return text ? Clamp(std::wcstol(text, nullptr, 10)) : 0;
}

bool ReadTextNumber(const wchar_t* text, int& value)
{
    value = 0;
    if (!text)
        return false;
    wchar_t* end = nullptr;
    const long read = std::wcstol(text, &end, 10);
    // An end left at text means no digits were read, as in "abc", and value stays 0.
    if (end == text)
        return false;
    value = Clamp(read);
    return true;
}

void AppendTextNumbers(const wchar_t* text, QuorrelGames::qeArray<int, int>& out)
{
    const QuorrelGames::CStringTokenizer pieces(text, L',');
    for (int i = 0; i < pieces.GetCount(); ++i)
        out.Add(TextToInt(pieces.GetTokenAt(i)));
}

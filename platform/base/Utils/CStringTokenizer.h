#pragma once

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// Splits a text at a separator character. Every separator ends a token, so
// "1,,2" gives three tokens (the middle one empty); an empty text gives none.
// Blanks around tokens are kept.
class CStringTokenizer
{
public:
    CStringTokenizer();
    CStringTokenizer(const wchar_t* text, wchar_t separator);

    int Tokenize(const wchar_t* text, wchar_t separator);
    // The token at index, or null past the last.
    const wchar_t* GetTokenAt(int index) const;
    int GetCount() const;

private:
    qeArray<qeString, const qeString&> m_tokens;
};
}
#pragma GCC visibility pop

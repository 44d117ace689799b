/*
 * Splits a text at each separator into tokens held in an array, and each call replaces the earlier
 * tokens.
 */
#include "platform/base/Utils/CStringTokenizer.h"

namespace QuorrelGames
{
CStringTokenizer::CStringTokenizer() = default;

CStringTokenizer::CStringTokenizer(const wchar_t* text, wchar_t separator)
{
    Tokenize(text, separator);
}

int CStringTokenizer::Tokenize(const wchar_t* text, wchar_t separator)
{
    m_tokens.RemoveAll();
    if (!text || !*text)
        return 0;
    qeString token;
    for (const wchar_t* p = text;; ++p)
    {
        // The terminating NUL also ends a token, so "a," gives two tokens, "a" and an empty one.
        if (*p == separator || !*p)
        {
            m_tokens.Add(token);
            token.Empty();
            if (!*p)
                break;
        }
        else
            token += *p;
    }
    return m_tokens.GetSize();
}

const wchar_t* CStringTokenizer::GetTokenAt(int index) const
{
    // An out-of-range index gives null instead of reaching outside the array.
    if (index < 0 || index >= m_tokens.GetSize())
        return nullptr;
    return m_tokens[index];
}

int CStringTokenizer::GetCount() const
{
    return m_tokens.GetSize();
}
}

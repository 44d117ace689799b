/*
 * Converts text in place between real line breaks and backslash-n notation.
 */
#include "platform/base/Utils/LineEndings.h"

namespace QuorrelGames
{
void ReplaceLineEndings(qeString& text, bool toNotation)
{
    if (toNotation)
        text.Replace(L"\n", L"\\n");
    else
        text.Replace(L"\\n", L"\n");
}
}

/*
 * Splits the command line into words at spaces and steps through them until GetTokenAt returns
 * null; the result is always true.
 */
#include "host/CApplication.h"

#include "platform/base/Utils/CStringTokenizer.h"

bool CApplication::ParseCommandLine(const wchar_t* commandLine)
{
    if (commandLine && *commandLine)
    {
        QuorrelGames::CStringTokenizer tokenizer;
        tokenizer.Tokenize(commandLine, L' ');
        for (int i = 0; tokenizer.GetTokenAt(i); ++i)
        {
        }
    }
    return true;
}

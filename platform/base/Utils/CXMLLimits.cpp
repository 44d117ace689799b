#include "platform/base/Utils/CXMLLimits.h"

#include <cctype>
#include <cstring>

namespace QuorrelGames
{
namespace
{
// The scan reads the text exactly as the parser does (UTF-8, the text ending
// at its first NUL), so that both see the same elements: wherever the two
// disagreed, a nesting could hide from the count. Where the parser stops on
// an error, the scan stops too and leaves the error to it.

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }

// Every byte from 127 up counts as a letter: names may be any UTF-8 text.
bool IsLetter(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 127 ? std::isalpha(byte) != 0 : true;
}

bool IsLetterOrDigit(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 127 ? std::isalnum(byte) != 0 : true;
}

// Blanks, and the byte-order mark and the two non-characters U+FFFE and
// U+FFFF, which the parser passes over wherever blanks may stand.
const char* SkipBlanks(const char* p)
{
    for (;;)
    {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        if (u[0] == 0xef && ((u[1] == 0xbb && u[2] == 0xbf) || (u[1] == 0xbf && (u[2] == 0xbe || u[2] == 0xbf))))
            p += 3;
        else if (*p && IsSpace(*p))
            ++p;
        else
            return p;
    }
}

int Lower(char c)
{
    const int value = c;
    return value >= 0 && value < 128 ? std::tolower(value) : value;
}

bool StartsWith(const char* p, const char* word, bool ignoreCase)
{
    for (; *word; ++p, ++word)
        if (!*p || (ignoreCase ? Lower(*p) != Lower(*word) : *p != *word))
            return false;
    return true;
}

// Past a name; null when none starts here.
const char* SkipName(const char* p)
{
    if (!*p || (!IsLetter(*p) && *p != '_'))
        return nullptr;
    while (*p && (IsLetterOrDigit(*p) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
        ++p;
    return p;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Past the '&' at p and what the parser takes with it; null where it stops.
// A numeric reference runs to the next ';' however far that is, provided the
// characters just before it are digits back to its "x" or "#", so it may
// swallow markup.
const char* SkipReference(const char* p)
{
    if (p[1] != '#' || !p[2])
        return p + 1; // a named reference holds no markup
    const bool hex = p[2] == 'x';
    if (hex && !p[3])
        return nullptr;
    const char* end = std::strchr(p + (hex ? 3 : 2), ';');
    if (!end)
        return nullptr;
    for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q)
        if (hex ? !IsHexDigit(*q) : !(*q >= '0' && *q <= '9'))
            return nullptr;
    return end + 1;
}

// Past text that ends before a '<' or, inside a quoted value, at its quote
// (then past the quote); null where the parser stops.
const char* SkipText(const char* p, char end)
{
    while (*p && *p != end)
    {
        p = *p == '&' ? SkipReference(p) : p + 1;
        if (!p)
            return nullptr;
    }
    if (!*p)
        return nullptr;
    return end == '<' ? p : p + 1;
}

// Past one attribute (name, '=', value); null where the parser stops.
const char* SkipAttribute(const char* p)
{
    p = SkipName(SkipBlanks(p));
    if (!p || !*p)
        return nullptr;
    p = SkipBlanks(p);
    if (*p != '=')
        return nullptr;
    p = SkipBlanks(p + 1);
    if (*p == '\'' || *p == '"')
    {
        p = SkipText(p + 1, *p);
        return p && *p ? p : nullptr;
    }
    // A value without quotes ends at a blank or the tag's end.
    while (*p && !IsSpace(*p) && *p != '/' && *p != '>')
    {
        if (*p == '\'' || *p == '"')
            return nullptr;
        ++p;
    }
    return p;
}

// Past "<?xml ...>": the parser reads its version, encoding and standalone
// values as attributes and passes over anything else up to a blank or '>'.
const char* SkipDeclaration(const char* p)
{
    p += 5;
    while (*p)
    {
        if (*p == '>')
            return p + 1;
        p = SkipBlanks(p);
        if (StartsWith(p, "version", true) || StartsWith(p, "encoding", true) || StartsWith(p, "standalone", true))
        {
            p = SkipAttribute(p);
            if (!p)
                return nullptr;
        }
        else
            while (*p && *p != '>' && !IsSpace(*p))
                ++p;
    }
    return nullptr;
}

// Past the end of a piece of markup ended by a fixed text; null when it does
// not end.
const char* SkipTo(const char* p, const char* end)
{
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : nullptr;
}

int LineOf(const char* start, const char* p)
{
    int line = 1;
    for (const char* c = start; c < p; ++c)
        line += *c == '\n';
    return line;
}
}

bool CXMLLimits::Check(const std::string& text, qeString& reason)
{
    const char* const start = text.c_str();
    const char* p = SkipBlanks(start);
    int depth = 0;
    while (p && *p)
    {
        if (*p != '<')
        {
            // Text stands only inside an element; the parser ends the
            // document at any other.
            if (depth == 0)
                return true;
            p = SkipText(p, '<');
        }
        else if (depth > 0 && p[1] == '/')
        {
            // An end tag the parser accepts holds its name and blanks only.
            --depth;
            p = std::strchr(p, '>');
            if (p)
                ++p;
        }
        else if (StartsWith(p, "<?xml", true))
            p = SkipDeclaration(p);
        else if (StartsWith(p, "<!--", false))
            p = SkipTo(p + 4, "-->");
        else if (StartsWith(p, "<![CDATA[", false))
            p = SkipTo(p + 9, "]]>");
        else if (p[1] == '!' || (!IsLetter(p[1]) && p[1] != '_'))
        {
            // Anything else the parser does not know runs to the next '>'.
            p = std::strchr(p, '>');
            if (p)
                ++p;
        }
        else
        {
            // A start tag.
            if (depth >= MAX_DEPTH)
            {
                reason.Format(L"line %d: elements are nested more than %d deep", LineOf(start, p), MAX_DEPTH);
                return false;
            }
            const char* const tag = p;
            p = SkipName(SkipBlanks(p + 1));
            int attributes = 0;
            while (p && *p)
            {
                p = SkipBlanks(p);
                if (*p == '/')
                {
                    p = p[1] == '>' ? p + 2 : nullptr;
                    break;
                }
                if (*p == '>')
                {
                    ++depth;
                    ++p;
                    break;
                }
                if (++attributes > MAX_ATTRIBUTES)
                {
                    reason.Format(L"line %d: an element has more than %d attributes", LineOf(start, tag),
                                  MAX_ATTRIBUTES);
                    return false;
                }
                p = SkipAttribute(p);
            }
        }
        if (p)
            p = SkipBlanks(p);
    }
    return true;
}
}

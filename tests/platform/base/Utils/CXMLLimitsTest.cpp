/*
 * Tests CXMLLimits::Check, which scans XML text and refuses it when elements nest deeper than
 * MAX_DEPTH or one element has more than MAX_ATTRIBUTES attributes. Check returns true when the
 * text is kept, and otherwise fills a reason that names the line. Helpers build documents at each
 * bound and one past it. The tables check that the scan counts elements only where the parser
 * would read them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Utils/CXMLLimits.h"

using QuorrelGames::CXMLLimits;
using QuorrelGames::qeString;

namespace
{
// A count of zero or less gives the empty string.
std::string Repeat(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// count elements "a" inside one another around inner.
std::string Nest(int count, const std::string& inner = "")
{
    // Nest(2, "x") gives "<a><a>x</a></a>"; an element given as inner therefore sits at depth
    // count + 1.
    return Repeat("<a>", count) + inner + Repeat("</a>", count);
}

// count attributes of distinct names.
std::string Attributes(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " n" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return attributes;
}

// One empty element holding count attributes.
std::string Wide(int count) { return "<e" + Attributes(count) + "/>"; }

// Taken from the class, so each case sits at the bound whatever it is; the reason test spells the
// bounds out as 256 and 1024.
const int DEPTH = CXMLLimits::MAX_DEPTH;
const int ATTRIBUTES = CXMLLimits::MAX_ATTRIBUTES;

// The scan sees the elements the parser sees: markup the parser reads as
// text, or skips, neither opens nor closes an element, and text the parser
// swallows with a reference is swallowed by the scan too. Each row that
// passes some markup by puts end tags in it, which a scan that read them
// would count as closing and so miss the depth beyond.
TEST(CXMLLimitsTest, NestingIsCountedAsTheParserReadsIt)
{
    // Each row puts the 100 end tags where the parser does not read them, then opens 100 more.
    // Inside Nest(200) that reaches 300, past 256. A scan that counted the hidden end tags would
    // see 200 - 100 + 100 = 200 and keep the text.
    const std::string closes = Repeat("</a>", 100);
    const std::string deeper = Nest(100);
    const struct
    {
        const char* name;
        std::string text;
        bool kept;
    } cases[] = {
        {"at the bound", Nest(DEPTH), true},
        {"at the bound with an empty element innermost", Nest(DEPTH - 1, "<b/>"), true},
        {"at the bound with blanks, texts and attributes",
         "<?xml version='1.0'?>\n" + Repeat("<a x='1'>\n t ", DEPTH) + Repeat("</a >\n", DEPTH), true},
        {"one past the bound", Nest(DEPTH + 1), false},
        {"an empty element one past the bound", Nest(DEPTH, "<b/>"), false},
        {"one past the bound, never closed", Repeat("<a>", DEPTH + 1), false},
        {"40,000 deep", Nest(40000), false},
        {"closed elements do not count", "<r>" + Repeat(Nest(DEPTH - 1), 3) + "</r>", true},
        {"end tags in a comment", Nest(200, "<!--" + closes + "-->" + deeper), false},
        {"end tags in CDATA", Nest(200, "<![CDATA[" + closes + "]]>" + deeper), false},
        {"end tags in a quoted value", Nest(200, "<b v='" + closes + "'/>" + deeper), false},
        {"end tags in a double-quoted value", Nest(200, "<b v=\"/>" + closes + "\"/>" + deeper), false},
        {"end tags in a declaration's value", Nest(200, "<?xml version='" + closes + "'?>" + deeper), false},
        {"end tags swallowed by a hexadecimal reference", Nest(200, "&#x" + closes + "x;" + deeper), false},
        {"end tags swallowed by a decimal reference", Nest(200, "&#" + closes + "#;" + deeper), false},
        {"end tags in a value, after a reference", Nest(200, "<b v='&#x27;&amp;" + closes + "'/>" + deeper), false},
        {"end tags at the top level", closes + Nest(DEPTH + 1), false},
        {"a byte-order mark between attributes", Nest(200, "<b \xef\xbb\xbf c='1'/>" + deeper), false},
        {"a byte-order mark before a name",
         Nest(200, "<\xef\xbb\xbf"
                   "b/>" +
                       deeper),
         false},
        // The parser passes over the non-characters U+FFFE and U+FFFF where
        // blanks may stand, as over the mark.
        {"U+FFFE before the root", "\xef\xbf\xbe" + Nest(DEPTH + 1), false},
        {"U+FFFF before the root", "\xef\xbf\xbf" + Nest(DEPTH + 1), false},
        {"U+FFFE between attributes", Nest(200, "<b \xef\xbf\xbe c='1'/>" + deeper), false},
        {"U+FFFF between attributes", Nest(200, "<b \xef\xbf\xbf c='1'/>" + deeper), false},
        {"start tags in a comment", Nest(200, "<!--" + Repeat("<a>", 100) + "-->"), true},
        {"start tags in CDATA", Nest(200, "<![CDATA[" + Repeat("<a>", 100) + "]]>"), true},
        {"start tags in a quoted value", Nest(200, "<b v='" + Repeat("<a>", 100) + "'/>"), true},
        {"start tags swallowed by a reference", Nest(200, "&#x" + Repeat("<a>", 100) + "x;"), true},
        {"start tags in unknown markup", Nest(200, "<!DOCTYPE " + Repeat("<a", 100) + ">"), true},
        {"a processing instruction ends at its first '>'", Nest(200, "<?pi v='>'" + deeper), false},
        {"unquoted values end at '/'", Nest(200, "<b v=x/>" + deeper), false},
        {"text after the root ends the document", "<r/> text " + Repeat("<a>", DEPTH + 1), true},
    };
    // A case lists kept as true when the hidden start tags would have pushed the count to 300. It
    // lists kept as false when the depth beyond the hidden markup must still be seen.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        qeString reason;
        // On a mismatch the reason is printed, to show which bound the scan reported.
        EXPECT_EQ(CXMLLimits::Check(c.text, reason), c.kept) << static_cast<const wchar_t*>(reason);
    }
}

// Counts do not add across elements: a parent and its child may each hold MAX_ATTRIBUTES.
TEST(CXMLLimitsTest, AttributesAreCountedForEachElement)
{
    const struct
    {
        const char* name;
        std::string text;
        bool kept;
    } cases[] = {
        {"at the bound", "<r>" + Wide(ATTRIBUTES) + "</r>", true},
        {"at the bound in every element", "<r>" + Repeat(Wide(ATTRIBUTES), 20) + "</r>", true},
        {"at the bound in an element and in its child",
         "<r><e" + Attributes(ATTRIBUTES) + ">" + Wide(ATTRIBUTES) + "</e></r>", true},
        {"one past the bound", "<r>" + Wide(ATTRIBUTES + 1) + "</r>", false},
        {"one past the bound in the root", Wide(ATTRIBUTES + 1), false},
        {"100,000", Wide(100000), false},
        {"in a comment", "<r><!--" + Wide(ATTRIBUTES + 1) + "--></r>", true},
        {"in a quoted value", "<r v=\"" + Wide(ATTRIBUTES + 1) + "\"/>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        qeString reason;
        EXPECT_EQ(CXMLLimits::Check(c.text, reason), c.kept) << static_cast<const wchar_t*>(reason);
    }
}

TEST(CXMLLimitsTest, TheReasonNamesTheLineAndTheBound)
{
    qeString reason;
    EXPECT_FALSE(CXMLLimits::Check("<r>\n\n" + Nest(DEPTH) + "</r>", reason));
    EXPECT_EQ(reason, L"line 3: elements are nested more than 256 deep");
    EXPECT_FALSE(CXMLLimits::Check("<r>\n<e/>\n" + Wide(ATTRIBUTES + 1) + "</r>", reason));
    EXPECT_EQ(reason, L"line 3: an element has more than 1024 attributes");
}
}

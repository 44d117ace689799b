#pragma once

#include <string>

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// The shape an XML text must keep before the parser may read it. The parser
// reads nested elements by recursion, so a text nested deep enough overflows
// the stack; and it checks each attribute against all earlier ones of its
// element, so an element with very many attributes takes time growing with
// their square.
class CXMLLimits
{
public:
    // Elements inside one another, the outermost counted as 1; the game's
    // files use under ten.
    static constexpr int MAX_DEPTH = 256;
    // Attributes of one element; the string table, the widest, has a few
    // hundred. At this bound the parser's time stays near linear in the size.
    static constexpr int MAX_ATTRIBUTES = 1024;
    // Bytes of one file, far past any the game writes or ships: a larger one
    // is not the game's and would take the memory of a copy of itself.
    static constexpr int MAX_FILE_BYTES = 64 << 20;

    // Whether the text keeps both bounds; reason says where it does not. One
    // pass without recursion that splits the text into markup where the
    // parser does (comments, CDATA, declarations, quoted values, character
    // references), up to the first place where the parser would stop on an
    // error of its own.
    static bool Check(const std::string& text, qeString& reason);
};
}
#pragma GCC visibility pop

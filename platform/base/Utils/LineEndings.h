#pragma once

#include "platform/base/Utils/qeString.h"

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// Converts line breaks between their written notation in settings files (a
// backslash and n) and real line breaks. toNotation true writes the notation,
// false reads it; the two directions are inverses.
void ReplaceLineEndings(qeString& text, bool toNotation);
}
#pragma GCC visibility pop

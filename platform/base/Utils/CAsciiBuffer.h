#pragma once

#include <string>

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// An 8-bit (UTF-8) copy of a wide text, for the libraries that take 8-bit
// text. A null text reads as empty.
class CAsciiBuffer
{
public:
    explicit CAsciiBuffer(const wchar_t* text);
    operator const char*() const;

private:
    std::string m_text;
};
}
#pragma GCC visibility pop

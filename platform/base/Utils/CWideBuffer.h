#pragma once

#include <string>

#pragma GCC visibility push(default)

namespace QuorrelGames
{
// A wide copy of an 8-bit (UTF-8) text. A null text reads as empty.
class CWideBuffer
{
public:
    explicit CWideBuffer(const char* text);
    operator const wchar_t*() const;

private:
    std::wstring m_text;
};
}
#pragma GCC visibility pop

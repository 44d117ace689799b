/*
 * Converts the wide text to UTF-8 once, when the buffer is built.
 */
#include "platform/base/Utils/CAsciiBuffer.h"

#include "platform/base/Unicode/Utf8.h"

namespace QuorrelGames
{
CAsciiBuffer::CAsciiBuffer(const wchar_t* text) : m_text(Unicode::ToUtf8(text)) {}

CAsciiBuffer::operator const char*() const
{
    // The pointer stays valid only while this buffer lives.
    return m_text.c_str();
}
}

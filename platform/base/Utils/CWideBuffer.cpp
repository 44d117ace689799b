/*
 * Converts the UTF-8 text to wide characters once, when the buffer is built.
 */
#include "platform/base/Utils/CWideBuffer.h"

#include "platform/base/Unicode/Utf8.h"

namespace QuorrelGames
{
CWideBuffer::CWideBuffer(const char* text) : m_text(Unicode::FromUtf8(text)) {}

// The pointer stays valid only while this buffer lives.
CWideBuffer::operator const wchar_t*() const
{
    return m_text.c_str();
}
}

#include "platform/base/Windows/MessageBox.h"

#include <cstdio>

#include "platform/base/Unicode/Utf8.h"

namespace
{
// The recorder that collects message boxes instead of printing them, if any.
CMessageBoxRecorder* g_recorder = nullptr;
}

int MessageBoxW(HWND__*, const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    if (g_recorder)
        g_recorder->Record({text ? text : L"", caption ? caption : L"", type});
    else
        std::fprintf(stderr, "%s: %s\n", Unicode::ToUtf8(caption).c_str(), Unicode::ToUtf8(text).c_str());
    return IDOK;
}

CMessageBoxRecorder::CMessageBoxRecorder()
    : m_previous(g_recorder)
{
    g_recorder = this;
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    g_recorder = m_previous;
}

void CMessageBoxRecorder::Record(stMessage message)
{
    m_messages.push_back(std::move(message));
}

const std::vector<CMessageBoxRecorder::stMessage>& CMessageBoxRecorder::Messages() const
{
    return m_messages;
}

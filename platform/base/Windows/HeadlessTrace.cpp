/*
 * Sends trace lines to the innermost live recorder, or, when enabled, to standard output stamped
 * with the current frame. Recorders stack through m_previous: each one restores the one before it
 * when destroyed, so they must end in reverse order of creation.
 */
#include "platform/base/Windows/HeadlessTrace.h"

#include <cstdio>

#include "platform/base/Unicode/Utf8.h"

namespace
{
bool g_enabled = false;
int g_frame = 0;
CHeadlessTraceRecorder* g_recorder = nullptr;
}

void EnableHeadlessTrace(bool enabled)
{
    g_enabled = enabled;
}

bool IsHeadlessTraceEnabled()
{
    return g_enabled;
}

bool IsHeadlessTraceTaken()
{
    return g_enabled || g_recorder;
}

void SetHeadlessTraceFrame(int frame)
{
    g_frame = frame;
}

void HeadlessTrace(const wchar_t* line)
{
    if (!line)
        return;
    // A recorder wins over printing, so a test sees lines whether or not the trace is enabled.
    if (g_recorder)
        g_recorder->Record(line);
    else if (g_enabled)
    {
        std::printf("[frame %d] %s\n", g_frame, Unicode::ToUtf8(line).c_str());
        // Flushed so each line reaches standard output at once rather than waiting in the buffer.
        std::fflush(stdout);
    }
}

CHeadlessTraceRecorder::CHeadlessTraceRecorder()
    : m_previous(g_recorder)
{
    g_recorder = this;
}

CHeadlessTraceRecorder::~CHeadlessTraceRecorder()
{
    g_recorder = m_previous;
}

void CHeadlessTraceRecorder::Record(const wchar_t* line)
{
    m_lines.push_back(line);
}

const std::vector<std::wstring>& CHeadlessTraceRecorder::Lines() const
{
    return m_lines;
}

#pragma once
// A plain-text account, on standard output, of what a player would see and
// hear in a run without a display: screens and widgets appearing, texts,
// sounds started. Any platform layer adds its lines here; the renderer
// switches the trace on and stamps each line with the frame it belongs to.

#include <string>
#include <vector>

#pragma GCC visibility push(default)

void EnableHeadlessTrace(bool enabled);
bool IsHeadlessTraceEnabled();
// The frame number put in front of the following lines.
void SetHeadlessTraceFrame(int frame);
// Writes "[frame N] line" when the trace is on (or to a recorder, if one exists).
void HeadlessTrace(const wchar_t* line);
// Whether a line would go anywhere: the trace is on, or a recorder exists. A
// line that would not need not be built.
bool IsHeadlessTraceTaken();

// Collects the trace lines, without their frame stamps, while it exists, so
// tests can read them; nothing is printed meanwhile.
class CHeadlessTraceRecorder
{
public:
    CHeadlessTraceRecorder();
    ~CHeadlessTraceRecorder();
    CHeadlessTraceRecorder(const CHeadlessTraceRecorder&) = delete;
    CHeadlessTraceRecorder& operator=(const CHeadlessTraceRecorder&) = delete;

    void Record(const wchar_t* line);
    const std::vector<std::wstring>& Lines() const;

private:
    CHeadlessTraceRecorder* m_previous;
    std::vector<std::wstring> m_lines;
};
#pragma GCC visibility pop

/*
 * Reads an image set, a frame count and the loop and hide flags from the widget's section, then
 * makes a GUI animation widget from the record. Play turns a total duration into a per-frame
 * interval and starts a tick clock. Each Update then steps at most one frame once that interval
 * has passed, and at the last frame it wraps, or it stops and may hide. An optional sink hears of
 * each start, step and end. A zero m_lastFrameTick marks the animation as stopped.
 */
#include "Objects/PanelKit/CAnimation.h"

#include "foundation/CPackages.h"
#include "Objects/PanelKit/IAnimationSink.h"
#include "platform/base/Windows/Windows.h"

using QuorrelGames::qeString;

CAnimation::CAnimation()
    : m_frameCount(0), m_frame(0), m_frameInterval(0), m_lastFrameTick(0), m_loop(false), m_hideOnCompletion(false),
      m_sink(nullptr)
{
}

IWidget* CAnimation::GetSelf()
{
    return this;
}

bool CAnimation::Load(const wchar_t* name, const wchar_t* section)
{
    if (!CWidget::Load(name, section))
        return false;
    CPackages packages;
    packages.GetString(m_section, L"imageset", m_record.imageset);
    m_frameCount = packages.GetInt(m_section, L"numFrames", 0);
    m_loop = packages.GetBool(m_section, L"loop", false);
    m_hideOnCompletion = packages.GetBool(m_section, L"hideOnCompletion", false);
    return true;
}

bool CAnimation::Create()
{
    return CreateFromRecord(GUI_WIDGET_ANIMATION, m_record, false);
}

void CAnimation::DescribeAttributes(qeString& kind, qeString& attributes)
{
    // Writes back the keys Load reads, with the flags as 1 or 0.
    kind = KIND_WORD;
    AppendAttribute(attributes, L"imageset", m_record.imageset);
    AppendAttribute(attributes, L"numFrames", m_frameCount);
    AppendAttribute(attributes, L"loop", m_loop ? 1 : 0);
    AppendAttribute(attributes, L"hideOnCompletion", m_hideOnCompletion ? 1 : 0);
}

void CAnimation::SetAnimationSink(IAnimationSink* sink)
{
    m_sink = sink;
}

void CAnimation::Play(unsigned int durationMs)
{
    // Returns with nothing changed for a zero duration or no frames, which also keeps the division
    // below from dividing by zero. For example, 1000 ms over 8 frames gives 125 ms a frame, and
    // 1000 ms over 3 frames gives 333 ms because the division truncates.
    if (durationMs == 0 || m_frameCount <= 0)
        return;
    // The frame stays: a stopped animation plays on from where it stands.
    m_frameInterval = durationMs / static_cast<unsigned int>(m_frameCount);
    // A non-zero tick is what lets Update start stepping.
    m_lastFrameTick = GetTickCount();
    if (m_sink)
        m_sink->OnAnimationPlay(this);
}

int CAnimation::GetFrameCount()
{
    return m_frameCount;
}

void CAnimation::SetFrame(int frame)
{
    // Out-of-range frames are ignored; a valid one is drawn at once, playing or not.
    if (frame < 0 || frame >= m_frameCount)
        return;
    m_frame = frame;
    ShowFrame();
}

void CAnimation::ShowFrame()
{
    if (m_frame < 0 || m_frame >= m_frameCount)
        return;
    // Reaches the GUI only once the widget has been made.
    if (IRenderGUI* gui = m_widget ? Gui() : nullptr)
        gui->SetFrame(m_widget, m_frame);
}

void CAnimation::Update(float dt)
{
    CWidget::Update(dt);
    // Not started, or ended without looping: only the base update runs.
    if (m_lastFrameTick == 0)
        return;
    const unsigned int now = GetTickCount();
    // The unsigned subtraction still gives the elapsed time when the tick counter wraps. For
    // example, with last 1000, now 1100 and interval 125, the 100 ms that have passed are too few,
    // so it waits.
    if (now - m_lastFrameTick < m_frameInterval)
        return;
    // One frame step per update at most, whatever time has passed.
    if (m_frame < m_frameCount - 1)
    {
        ++m_frame;
        ShowFrame();
        m_lastFrameTick = now;
        if (m_sink)
            m_sink->OnAnimationFrame(this);
    }
    else if (m_loop)
    {
        // With 4 frames, frame 3 wraps to frame 0 here; the sink is told before the frame is
        // drawn.
        m_frame = 0;
        m_lastFrameTick = now;
        if (m_sink)
            m_sink->OnAnimationFrame(this);
        ShowFrame();
    }
    else
    {
        // Clearing the tick stops further steps until Play runs again.
        m_lastFrameTick = 0;
        if (m_hideOnCompletion)
            Show(false);
        if (m_sink)
            m_sink->OnAnimationEnd(this);
        ShowFrame();
    }
}

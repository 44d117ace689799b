/*
 * Loads the frames and clips from the settings, then moves one frame at a time along a route that
 * a game timer drives. ActivateClip hides everything and calls StartSlide to slide a frame in.
 * OnTimerProgress places the frame and its companions at the route's current point.
 * OnTimerComplete moves the frame from sliding in to out, starting a hold timer when one is set,
 * then to sliding out and idle. The end of a hold or a click on the frame's button starts the
 * slide back. m_shownFrame and m_aside are shared by every path that shows a frame, so a frame
 * that has stepped aside stays hidden while it moves.
 */
#include "Games/Wobbleton/screens/CImageClips.h"

#include <cmath>

#include "foundation/CPackages.h"
#include "foundation/Truncated.h"
#include "Games/Wobbleton/core/CGameTimerManager.h"
#include "Games/Wobbleton/gameplay/CMediaBounds.h"
#include "Games/Wobbleton/gameplay/LevelErrors.h"
#include "Games/Wobbleton/screens/ScreenParts.h"
#include "platform/base/Utils/Geometry.h"

using QuorrelGames::qeArray;
using QuorrelGames::qeString;
using QuorrelGames::tagPOINT2D;
using QuorrelGames::tagPOINT3D;
using ScreenParts::BindWidget;

namespace
{
const wchar_t* const FRAMES_SECTION = L"ImageClipFrames";
const wchar_t* const CLIPS_SECTION = L"ImageClips";
// CMediaBounds checks both keys before Initialise reads them; a missing value reads as 0 ms.
const wchar_t* const SLIDE_KEYS[] = {L"DefaultSlideInDuration", L"DefaultSlideOutDuration"};
// Each frame's section is checked for all five keys before its points are read.
const wchar_t* const POINT_KEYS[] = {L"startPos", L"endPos", L"clipOffset", L"buttonOffset", L"textOffset"};

tagPOINT2D Sum(const tagPOINT2D& a, const tagPOINT2D& b) { return tagPOINT2D(a.x + b.x, a.y + b.y); }

// Widgets are placed on whole pixels of the layout: the GUI reads a
// coordinate strictly between 0 and 1 as a fraction of the screen, which a
// whole pixel never is. Nothing stored is converted: each place is worked out
// afresh from the frame's position and its offsets.
void Place(CGameObject& widget, const tagPOINT2D& position)
{
    // E.g. (399.6, 0.4) is placed at (400, 0), never at a fraction the GUI would scale.
    const tagPOINT3D point(std::round(position.x), std::round(position.y), 0.0f);
    widget.SetPosition(&point);
}

tagPOINT2D Flat(const tagPOINT3D& point) { return tagPOINT2D(point.x, point.y); }

tagPOINT2D ReadPoint(CPackages& packages, const wchar_t* section, const wchar_t* key)
{
    float value[2] = {0.0f, 0.0f};
    // A key that cannot be read as two numbers gives a default-constructed point.
    if (!packages.GetVector2(section, key, value))
        return tagPOINT2D();
    return tagPOINT2D(value[0], value[1]);
}

// A widget the section names under key is bound; a key that is not there
// leaves the widget unbound, which is no failure.
bool BindNamed(CPackages& packages, const wchar_t* section, const wchar_t* key, CPanelKit& widget, bool& bound)
{
    qeString name;
    // bound reports whether the key was present, even when binding then fails.
    bound = packages.GetString(section, key, name);
    return !bound || BindWidget(name, widget, section, key);
}
}

CImageClips::CImageClips() : m_defaultSlideInDuration(0), m_defaultSlideOutDuration(0), m_shownFrame(-1), m_aside(false)
{
}

CImageClips::~CImageClips() = default;

bool CImageClips::Initialise()
{
    // Any duration out of bounds fails the whole set-up before anything is bound.
    for (const wchar_t* key : SLIDE_KEYS)
        if (!CMediaBounds::CheckDuration(FRAMES_SECTION, key))
            return false;
    CPackages packages;
    m_defaultSlideInDuration = packages.GetInt(FRAMES_SECTION, SLIDE_KEYS[0], 0);
    m_defaultSlideOutDuration = packages.GetInt(FRAMES_SECTION, SLIDE_KEYS[1], 0);
    // A failure in LoadFrames skips the clips altogether.
    return LoadFrames() && LoadClips();
}

bool CImageClips::LoadFrames()
{
    CPackages packages;
    qeArray<qeString, const qeString&> names;
    // Frames are required: without "frame1" set-up fails.
    if (!packages.GetNumberedStringList(FRAMES_SECTION, L"frame", names))
    {
        ReportLevelError(FRAMES_SECTION, L"frame1", L"missing: the frames are named from there on");
        return false;
    }
    // The widget and route wrappers are made here, once: the objects know
    // them by their addresses, so the arrays are never sized again.
    const int count = names.GetSize();
    // All five arrays get the same size, so index i names the same frame in each.
    m_frameImages.SetSize(count);
    m_frameButtons.SetSize(count);
    m_frameTexts.SetSize(count);
    m_frames.SetSize(count);
    m_routes.SetSize(count);

    for (int i = 0; i < count; ++i)
    {
        qeString section;
        // E.g. the list entry "top" gives the section "frame.top".
        section.Format(L"frame.%s", static_cast<const wchar_t*>(names[i]));
        for (const wchar_t* key : POINT_KEYS)
            if (!CMediaBounds::CheckPosition(section, key))
                return false;
        stImageClip& frame = m_frames[i];
        frame.startPos = ReadPoint(packages, section, L"startPos");
        frame.endPos = ReadPoint(packages, section, L"endPos");
        frame.clipOffset = ReadPoint(packages, section, L"clipOffset");
        frame.buttonOffset = ReadPoint(packages, section, L"buttonOffset");
        frame.textOffset = ReadPoint(packages, section, L"textOffset");
        // Each frame takes the section-wide slide durations.
        frame.slideInDuration = m_defaultSlideInDuration;
        frame.slideOutDuration = m_defaultSlideOutDuration;
        frame.holdTime = 0;
        frame.state = IMAGE_CLIP_IDLE;
        // -1 marks no timer and no clip yet.
        frame.timerId = -1;
        frame.clip = -1;

        bool bound = false;
        if (!BindNamed(packages, section, L"image", m_frameImages[i], bound))
            return false;
        if (!BindNamed(packages, section, L"button", m_frameButtons[i], bound))
            return false;
        // bound still reflects the "button" key here, because the "text" binding below overwrites
        // it.
        if (bound)
            m_frameButtons[i].SetEventSink(this);
        if (!BindNamed(packages, section, L"text", m_frameTexts[i], bound))
            return false;
    }
    return true;
}

bool CImageClips::LoadClips()
{
    CPackages packages;
    qeArray<qeString, const qeString&> names;
    // Clips are optional: with no list, set-up succeeds without clips, and ActivateClip then shows
    // nothing.
    if (!packages.GetNumberedStringList(CLIPS_SECTION, L"clip", names))
        return true;
    m_clips.SetSize(names.GetSize());
    for (int i = 0; i < names.GetSize(); ++i)
    {
        qeString section;
        section.Format(L"%s.%s", L"ImageClip", static_cast<const wchar_t*>(names[i]));
        bool bound = false;
        if (!BindNamed(packages, section, L"image", m_clips[i].image, bound))
            return false;
        // A clip's text starts empty; the "text" key fills it when present.
        m_clips[i].text.Empty();
        packages.GetString(section, L"text", m_clips[i].text);
    }
    return true;
}

void CImageClips::Shutdown()
{
    HideAll();
    // Only the frame records go; the widget and route arrays keep their size, so the bound
    // wrappers stay in place.
    m_frames.RemoveAll();
}

void CImageClips::ActivateClip(int frame, int clip, unsigned int holdMs)
{
    // HideAll stops any running slide first, so only one frame is ever out.
    HideAll();
    if (frame < 0 || frame >= m_frames.GetSize() || !HasClip(clip))
        return;
    // When the timer cannot start, the frame is shown but its clip and hold stay as they were.
    if (!StartSlide(frame, clip, true))
        return;
    stImageClip& record = m_frames[frame];
    // Recorded only now, so the PlaceFrame inside StartSlide still used the previous clip; the
    // line below places the new one.
    record.clip = clip;
    record.holdTime = holdMs;
    // The clip starts where the frame starts, in the same units.
    PlaceClipImage(frame, record.startPos);
    // It stays hidden while the frames stand aside; StepAside shows it later.
    m_clips[clip].image.SetVisible(!m_aside);
}

void CImageClips::HideAll()
{
    // Forgetting the shown frame means a later StepAside only changes the flag.
    m_shownFrame = -1;
    for (int i = 0; i < m_frames.GetSize(); ++i)
    {
        if (m_frames[i].timerId == -1)
            continue;
        CGameTimerManager::StopTimer(m_frames[i].timerId);
        // Cleared, so that a late callback with the old id matches no frame.
        m_frames[i].timerId = -1;
    }
    for (int i = 0; i < m_frameImages.GetSize(); ++i)
        m_frameImages[i].SetVisible(false);
    for (int i = 0; i < m_clips.GetSize(); ++i)
        m_clips[i].image.SetVisible(false);
    for (int i = 0; i < m_frameButtons.GetSize(); ++i)
        m_frameButtons[i].SetVisible(false);
    for (int i = 0; i < m_frameTexts.GetSize(); ++i)
        m_frameTexts[i].SetVisible(false);
}

void CImageClips::ShowFrame(int frame, bool visible)
{
    // The index must be valid for all three widget arrays; LoadFrames sized them alike.
    m_frameImages[frame].SetVisible(visible);
    m_frameButtons[frame].SetVisible(visible);
    m_frameTexts[frame].SetVisible(visible);
}

void CImageClips::StepAside(bool aside)
{
    // Calling it again with the same value does nothing.
    if (aside == m_aside)
        return;
    m_aside = aside;
    // With nothing out only the flag changes; StartSlide and ActivateClip read it when they next
    // show a frame.
    if (m_shownFrame == -1)
        return;
    ShowFrame(m_shownFrame, !aside);
    // ShowFrame does not cover the clip image, so it is switched here on its own.
    const int clip = m_frames[m_shownFrame].clip;
    if (HasClip(clip))
        m_clips[clip].image.SetVisible(!aside);
}

bool CImageClips::StartSlide(int frame, int clip, bool in)
{
    if (frame < 0 || frame >= m_frames.GetSize())
        return false;
    stImageClip& record = m_frames[frame];
    // Sliding out runs the same route backwards, from the end point to the start point.
    const tagPOINT2D& from = in ? record.startPos : record.endPos;
    const tagPOINT2D& to = in ? record.endPos : record.startPos;
    const int duration = in ? record.slideInDuration : record.slideOutDuration;
    record.state = in ? IMAGE_CLIP_SLIDING_IN : IMAGE_CLIP_SLIDING_OUT;

    // One step a pixel of the way.
    CRouteKit& route = m_routes[frame];
    const tagPOINT3D start(from.x, from.y, 0.0f);
    const tagPOINT3D end(to.x, to.y, 0.0f);
    route.Reset();
    // E.g. from (0, 0) to (300, 400) the distance is 500, so the route gets 500 steps.
    route.SetCurve(Truncated(QuorrelGames::Distance(from, to)), &start, &end, nullptr, nullptr);
    // The route and the timer below are given the same duration.
    route.Start(duration);

    // Shown at once unless the frames stand aside; m_shownFrame lets StepAside find it.
    ShowFrame(frame, !m_aside);
    m_shownFrame = frame;
    // Clickable only once the frame has arrived.
    m_frameButtons[frame].SetEnabled(false);
    if (in && HasClip(clip))
        m_frameTexts[frame].SetText(m_clips[clip].text);

    tagPOINT3D first;
    route.GetStartPoint(&first);
    // Placed at the route's start point now, before the first timer progress.
    PlaceFrame(frame, Flat(first));

    // The timer id is written into record.timerId, which FindFrameByTimer matches in the
    // callbacks.
    return CGameTimerManager::GetInstance()->StartTimer(&record.timerId, this, duration, 0, false);
}

void CImageClips::PlaceFrame(int frame, const tagPOINT2D& position)
{
    const stImageClip& record = m_frames[frame];
    PlaceClipImage(frame, position);
    // E.g. a position of (100, 50) with a buttonOffset of (10, -5) puts the button at (110, 45).
    Place(m_frameButtons[frame], Sum(position, record.buttonOffset));
    Place(m_frameTexts[frame], Sum(position, record.textOffset));
    Place(m_frameImages[frame], position);
}

void CImageClips::PlaceClipImage(int frame, const tagPOINT2D& position)
{
    const stImageClip& record = m_frames[frame];
    // A frame whose clip is -1 or out of range has no clip image to move.
    if (HasClip(record.clip))
        Place(m_clips[record.clip].image, Sum(position, record.clipOffset));
}

int CImageClips::FindFrameByTimer(int timerId) const
{
    // The first frame holding the id is returned, -1 when none does.
    for (int i = 0; i < m_frames.GetSize(); ++i)
        if (m_frames[i].timerId == timerId)
            return i;
    return -1;
}

void CImageClips::OnTimerProgress(int timerId, int, int)
{
    const int frame = FindFrameByTimer(timerId);
    if (frame == -1)
        return;
    const int state = m_frames[frame].state;
    // Progress during a hold or after a slide moves nothing.
    if (state != IMAGE_CLIP_SLIDING_IN && state != IMAGE_CLIP_SLIDING_OUT)
        return;
    tagPOINT3D position;
    m_routes[frame].GetCurrentPosition(&position);
    PlaceFrame(frame, Flat(position));
}

void CImageClips::OnTimerComplete(int timerId)
{
    const int frame = FindFrameByTimer(timerId);
    if (frame == -1)
        return;
    stImageClip& record = m_frames[frame];
    // Cleared first; the hold timer below may set it again.
    record.timerId = -1;
    switch (record.state)
    {
    case IMAGE_CLIP_SLIDING_IN:
    {
        tagPOINT3D end;
        m_routes[frame].GetEndPoint(&end);
        PlaceFrame(frame, Flat(end));
        // Enabled only now, at the end position, because StartSlide disabled it.
        m_frameButtons[frame].SetEnabled(true);
        // With holdTime 0 no timer starts, and the frame stays out until its button is clicked.
        if (record.holdTime > 0)
            CGameTimerManager::GetInstance()->StartTimer(&record.timerId, this, static_cast<int>(record.holdTime), 0,
                                                         false);
        // Set whether or not a hold timer started; when that timer completes, the case below
        // handles it.
        record.state = IMAGE_CLIP_OUT;
        break;
    }
    case IMAGE_CLIP_OUT:
        // The hold is over, so the frame slides back.
        StartSlide(frame, frame, false);
        break;
    case IMAGE_CLIP_SLIDING_OUT:
        // At the end of the slide out, the frame and its clip image are hidden and the frame goes
        // idle.
        ShowFrame(frame, false);
        record.state = IMAGE_CLIP_IDLE;
        if (HasClip(record.clip))
            m_clips[record.clip].image.SetVisible(false);
        // m_shownFrame is cleared only while it still names this frame.
        if (m_shownFrame == frame)
            m_shownFrame = -1;
        break;
    default:
        break;
    }
}

void CImageClips::OnClick(const wchar_t* name)
{
    // An unbound button has no name and is never clicked.
    if (!name || !*name)
        return;
    for (int i = 0; i < m_frameButtons.GetSize(); ++i)
    {
        // The click is matched to a frame by the name of the button's object.
        const wchar_t* buttonName = m_frameButtons[i].GetObject()->GetName();
        if (!buttonName || qeString(buttonName).Compare(name) != 0)
            continue;
        // A button past the frame records, as after Shutdown, is ignored.
        if (i >= m_frames.GetSize())
            return;
        // A click during the hold cancels that timer; the slide back then starts from the end
        // position.
        if (m_frames[i].timerId != -1)
            CGameTimerManager::StopTimer(m_frames[i].timerId);
        m_frames[i].timerId = -1;
        StartSlide(i, m_frames[i].clip, false);
        return;
    }
}

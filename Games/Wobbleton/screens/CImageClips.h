#pragma once

#include "foundation/CButtonWidget.h"
#include "foundation/CImageWidget.h"
#include "foundation/CRouteKit.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/screens/CClickSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"

// Where a frame is on its way.
enum EImageClipState
{
    IMAGE_CLIP_IDLE = 1,
    IMAGE_CLIP_SLIDING_IN = 2,
    IMAGE_CLIP_OUT = 3,
    IMAGE_CLIP_SLIDING_OUT = 4,
};

// One frame: a panel that slides from its start position to its end
// position, stays, and slides back. Positions and offsets are pixels of the
// 800 by 600 layout, as every widget layout gives them.
struct stImageClip
{
    int slideInDuration;   // ms
    int slideOutDuration;  // ms
    unsigned int holdTime; // ms the frame stays out; 0: until its button is clicked
    int state;             // EImageClipState
    QuorrelGames::tagPOINT2D startPos;
    QuorrelGames::tagPOINT2D endPos;
    QuorrelGames::tagPOINT2D clipOffset; // of the clip image from the frame
    QuorrelGames::tagPOINT2D buttonOffset;
    QuorrelGames::tagPOINT2D textOffset;
    int timerId; // -1: none running
    int clip;    // the clip shown in the frame, -1: none yet
};

// One clip: a picture and its words.
struct stClip
{
    CImageWidget image;
    QuorrelGames::qeString text;
};

// The image clips: small panels ("frames") that slide in to show a clip, a
// picture with a text, and slide back after a while or when their button is
// clicked. Only one frame is out at a time. Scripts show clips; the stage
// hides them all when it comes and goes, when its shape is solved and when
// its time runs out.
//
// Settings: "ImageClipFrames" holds "DefaultSlideInDuration",
// "DefaultSlideOutDuration" (ms) and the list "frame1", "frame2"...; each
// frame's section "frame.<name>" its positions and the names of its widgets
// ("image", "button", "text"). "ImageClips" lists "clip1", "clip2"...; each
// clip's section "ImageClip.<name>" names its "image" and gives its "text".
class CImageClips : public IGameTimerSink, public CClickSink
{
public:
    CImageClips();
    ~CImageClips();
    CImageClips(const CImageClips&) = delete;
    CImageClips& operator=(const CImageClips&) = delete;

    // The frames, then the clips; false without frames, or when a widget
    // named in the settings is not there.
    bool Initialise();
    // Hides everything and forgets the frames.
    void Shutdown();

    // Slides the clip (0-based) in with the frame (0-based); it stays for
    // holdMs, or until its button is clicked when that is 0. Everything
    // else is hidden first; out-of-range numbers show nothing.
    void ActivateClip(int frame, int clip, unsigned int holdMs);
    // Stops every frame and hides every widget of the clips.
    void HideAll();
    // While another panel (the in-game menu) stands over the level, the frame
    // that is out steps aside, hidden where it stands; it comes back as it
    // was. A clip activated meanwhile waits hidden too.
    void StepAside(bool aside);

    int GetFrameCount() const { return m_frames.GetSize(); }
    const stImageClip& GetFrame(int frame) const { return m_frames[frame]; }
    int GetClipCount() const { return m_clips.GetSize(); }
    const QuorrelGames::qeString& GetClipText(int clip) const { return m_clips[clip].text; }

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    // A frame's button sends the frame back.
    void OnClick(const wchar_t* name) override;

private:
    bool LoadFrames();
    bool LoadClips();
    // Starts the frame's slide in or out along its route, with a timer that
    // moves it; false for a frame out of range or without a timer.
    bool StartSlide(int frame, int clip, bool in);
    // The frame's image at position, its companions at their offsets.
    void PlaceFrame(int frame, const QuorrelGames::tagPOINT2D& position);
    void PlaceClipImage(int frame, const QuorrelGames::tagPOINT2D& position);
    // The frame's image, button and text shown or hidden together.
    void ShowFrame(int frame, bool visible);
    int FindFrameByTimer(int timerId) const;
    bool HasClip(int clip) const { return clip >= 0 && clip < m_clips.GetSize(); }

    QuorrelGames::qeArray<CImageWidget, const CImageWidget&> m_frameImages;
    QuorrelGames::qeArray<CButtonWidget, const CButtonWidget&> m_frameButtons;
    QuorrelGames::qeArray<CTextWidget, const CTextWidget&> m_frameTexts;
    QuorrelGames::qeArray<stImageClip, const stImageClip&> m_frames;
    QuorrelGames::qeArray<stClip, const stClip&> m_clips;
    QuorrelGames::qeArray<CRouteKit, const CRouteKit&> m_routes;
    int m_defaultSlideInDuration;  // ms
    int m_defaultSlideOutDuration; // ms
    int m_shownFrame;              // the frame out or on its way, -1: none
    bool m_aside;
};

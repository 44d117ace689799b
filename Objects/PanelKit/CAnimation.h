#pragma once

#include "foundation/IAnimation.h"

// A frame animation: plays the frames of an image set in turn, one step per
// update at most, once or looping, and may hide itself at the end.
class CAnimation : public IAnimation
{
public:
    CAnimation();

    IWidget* GetSelf() override;

    bool Load(const wchar_t* name, const wchar_t* section) override;
    bool Create() override;
    void Update(float dt) override;
    void DescribeAttributes(QuorrelGames::qeString& kind, QuorrelGames::qeString& attributes) override;

    void SetAnimationSink(IAnimationSink* sink) override;
    void Play(unsigned int durationMs) override;
    int GetFrameCount() override;
    void SetFrame(int frame) override;

private:
    void ShowFrame();

    stImageWidgetData m_record;
    int m_frameCount;
    int m_frame;
    unsigned int m_frameInterval; // ms
    unsigned int m_lastFrameTick; // 0 while not playing
    bool m_loop;
    bool m_hideOnCompletion;
    IAnimationSink* m_sink;
};
